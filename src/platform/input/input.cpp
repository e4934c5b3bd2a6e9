#include "platform/input/input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"
#include "platform/display/display.h"

namespace platform {

bool Input::deliver(TouchEvent& e, const std::string& name) {
    e.name = name;
    if (auto f = focus_[e.id].lock(); f && name == "touch") {
        e.target = f;
        f->dispatchTouch(e);
        return true;
    }
    for (auto& o : display_.hitTest(e.x, e.y, name)) {
        if (o->removed()) continue;
        e.target = o;
        if (o->dispatchTouch(e)) return true;
    }
    e.target.reset();
    Event be{name,
             {{"phase", e.phase},
              {"id", e.id},
              {"x", e.x},
              {"y", e.y},
              {"xStart", e.xStart},
              {"yStart", e.yStart},
              {"time", e.time},
              {"numTaps", e.numTaps}}};
    return bus_.dispatch(be);
}

void Input::touch(const std::string& phase, int id, float x, float y) {
    TouchEvent e;
    e.phase = phase, e.id = id, e.x = x, e.y = y, e.time = clock_.now();
    if (phase == "began") {
        active_[id] = {x, y, e.time, x, y};
        focus_.erase(id);
    } else if (!active_.count(id)) {
        return;  // a move or release without a press is noise (a drag that began outside the window)
    }
    e.xStart = active_[id].xStart, e.yStart = active_[id].yStart;
    active_[id].x = x, active_[id].y = y;
    deliver(e, "touch");
    if (phase == "ended" || phase == "cancelled") {
        active_.erase(id);
        focus_.erase(id);
        if (phase == "ended" && std::hypot(x - e.xStart, y - e.yStart) <= kTapSlop) {
            bool chained =
                e.time - lastTapTime_ <= kTapInterval && std::hypot(x - lastTapX_, y - lastTapY_) <= kTapSlop;
            taps_ = chained ? taps_ + 1 : 1;
            lastTapTime_ = e.time, lastTapX_ = x, lastTapY_ = y;
            TouchEvent tap = e;
            tap.phase.clear();
            tap.numTaps = taps_;
            deliver(tap, "tap");
        }
    }
}

bool Input::key(const std::string& name, const std::string& phase, bool ctrl, bool repeat) {
    if (name.empty()) return false;
    if (phase == "down" && !repeat) takenByFocus_.erase(name);
    // A modal dialog's capture first (the newest asks first), then the control with the keyboard
    // focus, then the bus. A snapshot: a capture may remove itself or add another while it answers.
    auto snapshot = captures_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        bool still =
            std::any_of(captures_.begin(), captures_.end(), [&](auto& c) { return c.first == it->first; });
        if (still && !repeat && (*it->second)(name, phase)) return true;
    }
    if (auto target = liveFocus()) {
        if (target->keyboardKey(name, phase, ctrl, repeat)) {
            if (phase == "down")
                takenByFocus_.insert(name);
            else if (phase == "up")
                takenByFocus_.erase(name);
            return true;
        }
    }
    if (repeat) return false;
    // The release of a key whose press a control took stays out of the game even when the
    // control let the focus go in between (Enter that ends a field, an edit whose listener moves
    // on): the back key acts on its release, and Backspace must not turn into it half-way.
    if (phase == "up" && takenByFocus_.erase(name)) return true;
    return bus_.dispatch({"key", {{"name", name}, {"phase", phase}, {"ctrl", ctrl}}});
}

void Input::cancelTouches() {
    auto active = std::move(active_);
    active_.clear();
    for (auto& [id, a] : active) {
        TouchEvent e;
        e.phase = "cancelled", e.id = id, e.x = a.x, e.y = a.y, e.xStart = a.xStart, e.yStart = a.yStart;
        e.time = clock_.now();
        deliver(e, "touch");
        focus_.erase(id);
    }
}

uint64_t Input::addKeyCapture(KeyCapture fn) {
    captures_.emplace_back(nextCapture_, std::make_shared<KeyCapture>(std::move(fn)));
    return nextCapture_++;
}

void Input::removeKeyCapture(uint64_t id) {
    std::erase_if(captures_, [id](auto& c) { return c.first == id; });
}

void Input::mouseMove(float x, float y) { bus_.dispatch({"mouse", {{"x", x}, {"y", y}}}); }

void Input::text(const std::string& text) {
    if (auto target = liveFocus()) return target->keyboardText(text);
    bus_.dispatch({"textInput", {{"text", text}}});
}

std::shared_ptr<KeyboardTarget> Input::keyboardFocus() const {
    auto target = keyboard_.lock();
    return target && target->keyboardAlive() ? target : nullptr;
}

std::shared_ptr<KeyboardTarget> Input::liveFocus() {
    auto target = keyboardFocus();
    if (!target && textInputOn_) keyboard_.reset(), textInput(false);  // its holder is gone
    return target;
}

void Input::textInput(bool on) {
    if (on == textInputOn_) return;
    textInputOn_ = on;
    on ? SDL_StartTextInput() : SDL_StopTextInput();
}

void Input::setKeyboardFocus(const std::shared_ptr<KeyboardTarget>& target) {
    auto old = keyboardFocus();
    if (target && !target->keyboardAlive()) return;
    if (target && target == old) return;
    keyboard_ = target;
    textInput(target != nullptr);
    // Either listener may move the focus again; each is told only while what it heard still holds.
    if (old) old->keyboardFocusChanged(false);
    if (target && keyboard_.lock() == target) target->keyboardFocusChanged(true);
}

void Input::setFocus(const ObjectPtr& object, int id) {
    if (object)
        focus_[id] = object;
    else
        focus_.erase(id);
}

ObjectPtr Input::focus(int id) const {
    auto it = focus_.find(id);
    return it == focus_.end() ? nullptr : it->second.lock();
}

std::string keyName(int k) {
    switch (k) {
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return "back";
        case SDLK_ESCAPE:
            return "escape";
        case SDLK_LEFT:
            return "left";
        case SDLK_RIGHT:
            return "right";
        case SDLK_UP:
            return "up";
        case SDLK_DOWN:
            return "down";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "enter";
        case SDLK_SPACE:
            return "space";
        case SDLK_TAB:
            return "tab";
        case SDLK_DELETE:
            return "delete";
        case SDLK_HOME:
            return "home";
        case SDLK_END:
            return "end";
        default:
            break;
    }
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('a' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
    if (k >= SDLK_F1 && k <= SDLK_F12) return "f" + std::to_string(1 + k - SDLK_F1);
    return "";
}

}  // namespace platform
