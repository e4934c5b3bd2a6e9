#pragma once
#include <memory>
#include <vector>

#include "platform/display/object.h"

namespace platform {

class Group : public DisplayObject {
  public:
    Group() : DisplayObject(ObjectKind::Group) {}

    // Inserts at the top, or at index (0 = bottom); a child of another group moves here.
    void insert(const ObjectPtr& child);
    void insert(size_t index, const ObjectPtr& child);
    // Detaches the child without marking it removed (it can be inserted elsewhere).
    bool detach(DisplayObject* child);
    void toFront(DisplayObject* child);
    void toBack(DisplayObject* child);
    size_t numChildren() const { return children_.size(); }
    const ObjectPtr& child(size_t i) const { return children_[i]; }
    const std::vector<ObjectPtr>& children() const { return children_; }
    int indexOf(const DisplayObject* child) const;

    Rect contentBounds() const override;
    bool hitsLocal(float, float) const override { return false; }

  protected:
    void markRemoved() override;

  private:
    std::vector<ObjectPtr> children_;
};

using GroupPtr = std::shared_ptr<Group>;

}  // namespace platform
