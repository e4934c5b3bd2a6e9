#pragma once
// Turns pointer and key input into engine events. Touches are delivered to the focused object of
// their id, else to the objects under the point topmost first until one consumes the event, then
// to the event bus ("touch"). A release close to where the touch began also sends "tap" with the
// running count of quick taps. Keys go to the bus as "key" {name, phase}; pointer motion without a
// button as "mouse" {x, y}; typed text as "textInput" {text}.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/events.h"
#include "platform/display/object.h"

namespace platform {

class Display;
class Clock;

class Input {
  public:
    Input(Display& display, EventBus& bus, const Clock& clock)
        : display_(display), bus_(bus), clock_(clock) {}

    void touch(const std::string& phase, int id, float x, float y);
    // Answers whether a listener consumed it.
    bool key(const std::string& name, const std::string& phase);
    void mouseMove(float x, float y);
    void text(const std::string& text);

    // Key captures: a modal widget takes the keys before the bus hears them, so Escape in a dialog
    // does not also leave the room. The newest capture is asked first; a key it takes goes no further.
    using KeyCapture = std::function<bool(const std::string& name, const std::string& phase)>;
    uint64_t addKeyCapture(KeyCapture fn);
    void removeKeyCapture(uint64_t id);

    // Ends every touch in progress with "cancelled" where its next phase would have gone; what the
    // finger does afterwards is ignored until it is lifted. A modal dialog that appears mid-drag takes
    // the gesture away from what lies beneath it.
    void cancelTouches();

    // Touch focus: every later phase of touch `id` goes to `object` only (null clears it).
    void setFocus(const ObjectPtr& object, int id = 0);
    ObjectPtr focus(int id = 0) const;
    bool touchActive(int id) const { return active_.count(id) != 0; }

    static constexpr float kTapSlop = 10;        // content units a tap may wander
    static constexpr double kTapInterval = 350;  // ms between taps that count together

  private:
    struct Active {
        float xStart, yStart;
        double began;
        float x, y;  // where it was last
    };
    bool deliver(TouchEvent& e, const std::string& name);
    Display& display_;
    EventBus& bus_;
    const Clock& clock_;
    std::map<int, Active> active_;
    std::map<int, Handle<DisplayObject>> focus_;
    std::vector<std::pair<uint64_t, std::shared_ptr<KeyCapture>>> captures_;
    uint64_t nextCapture_ = 1;
    int taps_ = 0;
    double lastTapTime_ = -1e9;
    float lastTapX_ = 0, lastTapY_ = 0;
};

// The engine's name for an SDL key: "back" (Backspace, AC Back), "escape", "left", "right", "up",
// "down", "enter", "space", "tab", letters "a".."z", digits, "f1".."f12"; "" when unnamed.
std::string keyName(int sdlKeycode);

}  // namespace platform
