#pragma once
// Shows a group's content cut to a rectangle, for widgets whose content scrolls (a table's rows, a
// text field's text). The content group is kept hidden and out of hit tests, so the ordinary passes
// skip it; the view draws it in its own place in the tree (with that place's order, transform and
// alpha) and cuts every triangle to its rectangle, which needs nothing of the renderer.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/group.h"

namespace platform::widgets {

class ClipView : public DisplayObject {
  public:
    // A w by h rectangle centred on the view's position.
    ClipView(float w, float h);
    // Takes `content` over: hides it and keeps it out of hit tests. Its transform is relative to
    // the view's parent, like a sibling's.
    void setContent(const GroupPtr& content);
    const GroupPtr& content() const { return content_; }

    float width() const override { return w_; }
    float height() const override { return h_; }
    void setSize(float w, float h) override { set(w_, w), set(h_, h); }
    bool hitsLocal(float, float) const override { return false; }
    void draw(DrawContext& ctx, const Transform& t, float alpha) const override;

    // The content's objects under a content point inside the rectangle that listen to `name`,
    // topmost first, as the display's own hit test finds them.
    std::vector<ObjectPtr> hitContent(float x, float y, const std::string& name) const;

  private:
    GroupPtr content_;
    float w_, h_;
    mutable DrawList scratch_;
};

}  // namespace platform::widgets
