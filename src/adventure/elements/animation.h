#pragma once
// An endless flip-book: one numbered image file a frame ("fire1.png", "fire2.png", ... from
// `visual.name` and `visual.extension`), loaded anew each time and shown one `frameTime` apart,
// until the element is destroyed.
#include <optional>
#include <set>

#include "adventure/elements/element.h"
#include "platform/core/timers.h"

namespace adventure {

class Animation : public Element {
  public:
    static std::shared_ptr<Animation> create(nlohmann::json record, const ElementContext& context);
    // The index of the next frame to load.
    void setFrame(int index) { currentIndex_ = index; }
    int getFrame() const { return currentIndex_; }
    // Shows the frame of the current index and schedules the next.
    void loadFrame();
    void destroy() override;

  protected:
    Animation(nlohmann::json record, const ElementContext& context);

  private:
    std::string frameFile(int index) const;

    std::string path_;
    int currentIndex_ = 1;
    platform::ObjectPtr currentFrame_;
    std::optional<platform::TimerId> timer_;
    std::set<int> missing_;  // frames already reported missing: the loop comes round again
};

}  // namespace adventure
