#pragma once
// Keyboard and controller navigation among a screen's visible buttons: up and left move to the
// previous one, down and right to the next, Enter presses the current one, and the release of
// Escape is offered to the screen as the back key. Keys are ignored while the screen's input is off
// or the screen is not the topmost front-end scene.
#include <optional>
#include <string>

#include "platform/core/events.h"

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

    void start(Scene& scene);
    void stop();
    // The name of the element that Enter would press, or "" with none.
    std::string current() const;

  private:
    bool listening() const;
    bool onKey(const std::string& name);
    bool onEscape();
    Scene* scene_ = nullptr;
    std::optional<platform::ListenerId> id_;
    int index_ = 0;
};

}  // namespace adventure::frontend
