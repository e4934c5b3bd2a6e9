#pragma once
// The keyboard and the controller on the front-end screens. Up and down move a focus through the
// screen's targets (its buttons, and the sliders and switches laid over its placeholders), drawn
// as a ring around the focused one; Enter presses it (a switch as a tap would, a text field takes
// the keyboard); left and right step a focused slider, or go to the screen's own handler (the
// carousels and pages slide) and otherwise move the focus as up and down do. The release of Escape
// is the back key, heard by the topmost screen alone, once: the open overlays are offered it
// first, then the primary screen; an Escape that ends the typing in a text field does only that.
// The arrows and Enter are heard only while the screen is active with its input on and is the
// topmost front-end scene, or lies just under the one overlay it answers for (the options screen's
// sub-screen).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/events.h"
#include "platform/display/group.h"
#include "platform/display/shapes.h"

namespace platform {
class Input;
}

namespace adventure {
class Element;
class Scene;
}  // namespace adventure

namespace adventure::frontend {

struct KeyTarget {
    std::string name;
    std::function<void()> enter;
    // Left (-1) and right (+1) while it has the focus; none leaves the arrows to the screen.
    std::function<void(int step)> step;
    // Where it is, in content units, for the focus ring; none draws no ring.
    std::function<std::optional<platform::Rect>()> bounds;
    // Called when it takes the focus (a table row scrolls into view).
    std::function<void()> focused;
    // The scene group the ring is drawn in (the one the target belongs to).
    std::weak_ptr<platform::Group> layer;
};

// A target ringed round the element while it lasts, whose Enter does `enter`, drawn in `layer`.
KeyTarget elementTarget(std::string name, const std::shared_ptr<Element>& element,
                        std::function<void()> enter, std::weak_ptr<platform::Group> layer);
// The scene's visible, touchable elements whose names are in `names`, in layout order; an element
// named after a setting with "Slider" or "Switch" appended stands for the control laid over it (and
// is kept only when that control exists). Enter presses an element as a tap on it would.
std::vector<KeyTarget> sceneTargets(Scene& scene, const std::vector<std::string>& names);
// Every visible, touchable element of a sub-screen shown inside the options screen, and its
// controls, but its backdrop and its own way back (which would only reload the options screen).
std::vector<KeyTarget> subScreenTargets(Scene& scene);
// The buttons of a plain screen in layout order: every visible, touchable element but backdrops,
// shades and the placeholders of settings (which lie under their own widgets).
std::vector<KeyTarget> buttonTargets(Scene& scene);

class ScreenKeys {
  public:
    struct Options {
        // The targets at the moment of the key; sceneTargets(scene, names) when empty.
        std::function<std::vector<KeyTarget>()> targets;
        std::vector<std::string> names;
        // Left and right when the focused target has no step of its own.
        std::function<void(int step)> onArrow;
        // The overlay over the screen that the screen answers the keys for.
        std::function<const Scene*()> companion;
        // Only Escape is heard: the screen keeps the arrows and Enter to itself.
        bool escapeOnly = false;
    };

    ScreenKeys() = default;
    ScreenKeys(const ScreenKeys&) = delete;
    ScreenKeys& operator=(const ScreenKeys&) = delete;
    ~ScreenKeys() { stop(); }

    void start(Scene& scene, Options options);
    void stop();
    bool started() const { return id_.has_value(); }
    // Started with targets, not for Escape alone.
    bool navigates() const { return started() && !options_.escapeOnly; }
    // The name of the focused target, or "" with none.
    std::string current() const;
    // Moves the focus to the first target of that name (a touch pressed it), when there is one.
    void focus(const std::string& name);

  private:
    bool listening() const;
    bool topmost() const;
    bool onKey(const std::string& name);
    std::vector<KeyTarget> targets() const;
    void showRing(const KeyTarget& target);
    void hideRing();

    Scene* scene_ = nullptr;
    Options options_;
    std::optional<platform::ListenerId> id_;
    int index_ = 0;
    bool escapeDown_ = false;
    // Whether a text field had the keyboard when Escape went down: that Escape only ends the typing.
    bool typing_ = false;
    platform::Input* input_ = nullptr;
    std::optional<uint64_t> capture_;
    std::shared_ptr<platform::RectObject> ring_;
};

}  // namespace adventure::frontend
