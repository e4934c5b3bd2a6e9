#pragma once
// Turns pointer and key input into engine events. Touches are delivered to the focused object of
// their id, else to the objects under the point topmost first until one consumes the event, then
// to the event bus ("touch"). A release close to where the touch began also sends "tap" with the
// running count of quick taps. Keys go to the bus as "key" {name, phase, ctrl}; pointer motion without a
// button as "mouse" {x, y}; typed text as "textInput" {text}.
//
// Keyboard focus: while a control (a text field) holds it, keys and typed text go to the control
// first, and what it consumes does not reach the bus, so Backspace edits the text instead of being
// the back key; nor does the release of a key whose press it consumed, even once it has let go. SDL's text
// input (the on-screen keyboard, the input method) runs only meanwhile. A modal dialog's key capture comes
// before both.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/events.h"
#include "platform/display/object.h"

namespace platform {

class Display;
class Clock;

// What can hold the keyboard focus.
class KeyboardTarget {
  public:
    virtual ~KeyboardTarget() = default;
    // Answers whether the key was consumed. `repeat` is a held key's repetition (never on the bus).
    virtual bool keyboardKey(const std::string& name, const std::string& phase, bool ctrl, bool repeat) = 0;
    virtual void keyboardText(const std::string& text) = 0;
    // Told after the focus has moved: gained, or lost (to another target or to none).
    virtual void keyboardFocusChanged(bool gained) = 0;
    // False once the target is gone for good (a removed control): its focus then lapses unannounced.
    virtual bool keyboardAlive() const = 0;
};

class Input {
  public:
    Input(Display& display, EventBus& bus, const Clock& clock)
        : display_(display), bus_(bus), clock_(clock) {}

    void touch(const std::string& phase, int id, float x, float y);
    // Answers whether the keyboard focus or a listener consumed it. The bus event carries "ctrl"
    // (Control or Command held); repeats go to the keyboard focus only.
    bool key(const std::string& name, const std::string& phase, bool ctrl = false, bool repeat = false);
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
    // Keyboard focus; null drops it (the on-screen keyboard goes away). The old holder hears that it
    // lost the focus before the new one hears that it gained it.
    void setKeyboardFocus(const std::shared_ptr<KeyboardTarget>& target);
    void dropKeyboardFocus() { setKeyboardFocus(nullptr); }
    std::shared_ptr<KeyboardTarget> keyboardFocus() const;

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
    std::shared_ptr<KeyboardTarget> liveFocus();
    void textInput(bool on);
    Display& display_;
    EventBus& bus_;
    const Clock& clock_;
    std::map<int, Active> active_;
    std::map<int, Handle<DisplayObject>> focus_;
    std::vector<std::pair<uint64_t, std::shared_ptr<KeyCapture>>> captures_;
    uint64_t nextCapture_ = 1;
    std::weak_ptr<KeyboardTarget> keyboard_;
    bool textInputOn_ = false;
    std::set<std::string> takenByFocus_;  // keys held down whose press the keyboard focus took
    int taps_ = 0;
    double lastTapTime_ = -1e9;
    float lastTapX_ = 0, lastTapY_ = 0;
};

// The engine's name for an SDL key: "back" (Backspace, AC Back), "escape", "left", "right", "up",
// "down", "enter", "space", "tab", "delete", "home", "end", letters "a".."z", digits, "f1".."f12";
// "" when unnamed.
std::string keyName(int sdlKeycode);

}  // namespace platform
