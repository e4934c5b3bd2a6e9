#pragma once
// A horizontal slider from 0 to 100, centred on its position. A press on the thumb drags it; a press
// elsewhere on the track moves the thumb there first. The listener hears every phase of the touch
// ("began", "moved", "ended") with the value; setValue from code tells nobody.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/group.h"
#include "platform/display/shapes.h"

namespace platform {
class Runtime;
}

namespace platform::widgets {

struct SliderEvent {
    std::string phase;  // "began", "moved", "ended" ("cancelled" touches end it too)
    int value = 0;      // 0..100
};

struct SliderOptions {
    float width = 200, height = 20;
    int value = 0;
    std::function<void(const SliderEvent&)> listener;
};

class Slider : public Group {
  public:
    // Inserted at the top of `parent` (the stage when null).
    static std::shared_ptr<Slider> create(Runtime& rt, Group* parent, SliderOptions options);
    Slider(Runtime& rt, SliderOptions options);

    int value() const { return value_; }
    void setValue(int value);
    // Moves the thumb by `delta` (the keyboard's arrows on a focused slider) and tells the listener
    // the new value as one finished movement ("ended"); at either end nothing moves or is told.
    void step(int delta);
    void setListener(std::function<void(const SliderEvent&)> fn) { options_.listener = std::move(fn); }
    float sliderWidth() const { return options_.width; }
    float sliderHeight() const { return options_.height; }

  private:
    void build();
    bool onTouch(const TouchEvent& e);
    float xFor(int value) const;
    int valueAt(float localX) const;
    void layout();
    Runtime& rt_;
    SliderOptions options_;
    int value_ = 0;
    float grab_ = 0;  // where on the thumb the touch holds it, in local units
    std::shared_ptr<RoundedRectObject> track_, fill_;
    std::shared_ptr<CircleObject> thumb_;
};

}  // namespace platform::widgets
