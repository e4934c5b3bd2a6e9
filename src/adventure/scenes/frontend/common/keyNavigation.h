#pragma once
// Keyboard and controller navigation among a screen's visible buttons: up and left move to the
// previous one, down and right to the next, and a frame shows which one is current; Enter presses it
// (a text field takes the keyboard instead). The release of Escape is the desktop's back key: it
// goes the back key's way, to the open overlays from the top down and then to the primary screen,
// until one takes it; an Escape that ends the typing in a text field does only that. Keys are
// ignored while the screen's input is off or the screen is not the topmost front-end scene.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/events.h"

namespace platform {
class Input;
class RectObject;
}  // namespace platform

namespace adventure {
class Scene;
class Element;
}  // namespace adventure

namespace adventure::frontend {

class KeyNavigation {
  public:
    KeyNavigation() = default;
    KeyNavigation(const KeyNavigation&) = delete;
    KeyNavigation& operator=(const KeyNavigation&) = delete;
    ~KeyNavigation() { stop(); }

    // With `buttons` off only Escape is heard: the screen keeps the arrows and Enter to itself.
    void start(Scene& scene, bool buttons = true);
    void stop();
    // The name of the element that Enter would press, or "" with none.
    std::string current() const;

  private:
    bool listening() const;
    bool onKey(const std::string& name);
    bool onEscape();
    void mark(const Scene& scene, const Element& element);
    std::weak_ptr<Scene> scene_;
    std::optional<platform::ListenerId> id_;
    platform::Input* input_ = nullptr;
    std::optional<uint64_t> capture_;
    bool escapeWhileTyping_ = false;
    bool buttons_ = true;
    std::shared_ptr<platform::RectObject> marker_;  // the frame round the current button
    int index_ = 0;
};

}  // namespace adventure::frontend
