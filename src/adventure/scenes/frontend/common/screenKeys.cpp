/*
 * Turns key events into focus moves, steps, presses and the back key for one scene at a time.
 * `start` hooks a key capture, which merely notes whether a text field had the keyboard, and a
 * listener, which handles Escape itself and hands other keys to `onKey`. The target list is built
 * anew for each key from the scene's elements, and only an index is remembered between keys, so
 * that index is wrapped to the current length before use. Targets hold weak handles, so an element
 * or control that has gone leaves a target that does nothing. `stop` undoes both hooks and removes
 * the ring.
 */
#include "adventure/scenes/frontend/common/screenKeys.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "adventure/elements/element.h"
#include "adventure/elements/textInput.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/scenes/frontend/common/widgets.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"
#include "platform/widgets/text_field.h"

namespace adventure::frontend {

using platform::widgets::Slider;
using platform::widgets::Switch;

namespace {

// A slider moves by a tenth of its range a key.
constexpr int kSliderStep = 10;

// The topmost scene: the last overlay opened (the HUD and ambient layers aside), else the primary.
const Scene* topmostScene(const Game& game) {
    // Walks from the last overlay to the first. An overlay that is not active is passed over, so
    // the scene beneath it still counts as topmost. The result is a plain pointer, used here for
    // comparison only.
    const auto& overlays = game.getAllOverlayScenes();
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
        if (it->first == "hud" || it->first == "environment") continue;
        if (it->second && it->second->isActive()) return it->second.get();
    }
    return game.getCurrentScene().get();
}

// Strips the suffix: "musicSlider" gives "music". The name must be longer than the suffix, so an
// element called just "Slider" is no setting and is treated as an ordinary element.
std::optional<std::string> settingOf(const std::string& name) {
    for (const char* suffix : {"Slider", "Switch"}) {
        const std::string s = suffix;
        if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0)
            return name.substr(0, name.size() - s.size());
    }
    return std::nullopt;
}

// A control already taken off the display may still be held by someone; it counts as gone, and no
// ring is drawn for it.
std::optional<platform::Rect> boundsOf(const std::weak_ptr<platform::DisplayObject>& object) {
    auto o = object.lock();
    if (!o || o->removed()) return std::nullopt;
    return o->contentBounds();
}

}  // namespace

namespace {

// With `controls` off a setting's placeholder is passed by, as are the controls laid over it.
std::vector<KeyTarget> targetsWhere(Scene& scene, const std::function<bool(const std::string&)>& wanted,
                                    bool controls = true) {
    // Keeps layout order. Settings are recognised before `wanted` is asked, so their controls join
    // the list even when the caller's names or filter don't mention them.
    std::vector<KeyTarget> out;
    std::weak_ptr<platform::Group> layer = scene.getVisual();
    for (const auto& element : scene.getElements()) {
        const std::string name = element->getName();
        // An element that can't tell whether it is visible counts as hidden.
        if (!element->isVisible().value_or(false) || Utils::truthy(element->field("ignoredByTouch")))
            continue;
        if (auto setting = settingOf(name)) {
            if (!controls) continue;
            auto control = findControlObject(scene, *setting);
            if (!control || !control->isVisible()) continue;
            // `enter` and `step` start empty and are filled in below by the kind of control: a
            // slider gets only a step, a switch only an enter.
            KeyTarget target{*setting, {},   {}, [weak = std::weak_ptr(control)] { return boundsOf(weak); },
                             {},       layer};
            if (auto slider = std::dynamic_pointer_cast<Slider>(control)) {
                target.step = [weak = std::weak_ptr(slider)](int step) {
                    if (auto s = weak.lock()) s->step(step * kSliderStep);
                };
            } else if (auto toggle = std::dynamic_pointer_cast<Switch>(control)) {
                target.enter = [weak = std::weak_ptr(toggle)] {
                    if (auto s = weak.lock()) s->press();
                };
            }
            out.push_back(std::move(target));
            continue;
        }
        if (!wanted(name)) continue;
        std::weak_ptr<Element> weak = element;
        out.push_back(elementTarget(
            name, element,
            [weak] {
                auto e = weak.lock();
                if (!e) return;
                // A text field takes the keyboard, as a tap on it would.
                if (auto* field = dynamic_cast<TextInput*>(e.get()); field && field->control())
                    field->control()->focus();
                else
                    e->press();
            },
            layer));
    }
    return out;
}

}  // namespace

KeyTarget elementTarget(std::string name, const std::shared_ptr<Element>& element,
                        std::function<void()> enter, std::weak_ptr<platform::Group> layer) {
    std::weak_ptr<Element> weak = element;
    auto bounds = [weak]() -> std::optional<platform::Rect> {
        auto e = weak.lock();
        return e ? e->getBounds() : std::nullopt;
    };
    return {std::move(name), std::move(enter), {}, std::move(bounds), {}, std::move(layer)};
}

std::vector<KeyTarget> sceneTargets(Scene& scene, const std::vector<std::string>& names) {
    return targetsWhere(scene, [&names](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    });
}

std::vector<KeyTarget> subScreenTargets(Scene& scene) {
    return targetsWhere(scene, [](const std::string& name) {
        return name != "previous" && name != "back" && name != "backdrop";
    });
}

std::vector<KeyTarget> buttonTargets(Scene& scene) {
    return targetsWhere(
        scene,
        [](const std::string& name) { return name != "backdrop" && name != "back" && name != "shade"; },
        false);
}

// Stopping first makes a restart replace the old hooks; otherwise one key would be answered twice.
// Without a game nothing is hooked, and `started()` stays false.
void ScreenKeys::start(Scene& scene, Options options) {
    stop();
    Game* game = Game::instance();
    if (!game) return;
    scene_ = &scene;
    options_ = std::move(options);
    index_ = 0;
    escapeDown_ = typing_ = false;
    // Asked before a focused field, which lets the focus go on Escape's press and the key pass on.
    input_ = &game->runtime().input();
    // Returns false in all cases, so the key travels on. It samples the focus here because by the
    // time the listener hears the press, the field has already let go of it.
    capture_ = input_->addKeyCapture([this](const std::string& name, const std::string& phase) {
        if (name == "escape" && phase == "down") typing_ = input_->keyboardFocus() != nullptr;
        return false;
    });
    id_ = game->events().addListener("key", [this](const platform::Event& event) {
        const std::string phase = Utils::text(Utils::member(event.data, "phase"));
        const std::string name = Utils::text(Utils::member(event.data, "name"));
        if (name == "escape") {
            // Only a release whose press this screen heard as the topmost one: a popup that closed
            // on the press's release must not hand the same key on to the screen beneath, and a
            // screen that answers for its companion leaves the key to the companion's own.
            if (phase == "down") escapeDown_ = !std::exchange(typing_, false) && topmost();
            // The phase is tested first, so a press leaves the flag alone, while any release
            // clears it, even one that is then ignored. A press can therefore be paired with one
            // release at most.
            if (phase != "up" || !std::exchange(escapeDown_, false) || !listening()) return false;
            // The back key's own path: overlays first, then the primary screen.
            if (Game* g = Game::instance()) g->releaseBackKey();
            return true;
        }
        if (options_.escapeOnly || !listening()) return false;
        return phase == "down" && onKey(name);
    });
}

// Can be called repeatedly: each hook is removed only if it is set. With `scene_` null,
// `listening()` is false and `targets()` is empty until the next start.
void ScreenKeys::stop() {
    if (id_) {
        if (Game* game = Game::instance()) game->events().removeListener(*id_);
    }
    id_.reset();
    if (capture_ && input_) input_->removeKeyCapture(*capture_);
    capture_.reset();
    hideRing();
    scene_ = nullptr;
}

std::vector<KeyTarget> ScreenKeys::targets() const {
    if (!scene_ || options_.escapeOnly) return {};
    return options_.targets ? options_.targets() : sceneTargets(*scene_, options_.names);
}

std::string ScreenKeys::current() const {
    auto items = targets();
    if (items.empty()) return "";
    // The list may have become shorter since the last key: index 4 with 3 targets names the one at
    // 1.
    return items[static_cast<size_t>(index_) % items.size()].name;
}

// Only the index changes. The ring stays as it was until the next key that draws it.
void ScreenKeys::focus(const std::string& name) {
    auto items = targets();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) {
            index_ = static_cast<int>(i);
            return;
        }
}

// The companion is asked for at each key, so it may come and go while the screen stays started. A
// null companion never matches, because `top` must be set too.
bool ScreenKeys::listening() const {
    Game* game = Game::instance();
    if (!scene_ || !game || !scene_->isActive() || scene_->inputDisabled()) return false;
    const Scene* top = topmostScene(*game);
    return top == scene_ || (options_.companion && top && top == options_.companion());
}

bool ScreenKeys::topmost() const {
    Game* game = Game::instance();
    // `listening()` must come first: it has checked that the game exists before the pointer is
    // used.
    return listening() && topmostScene(*game) == scene_;
}

// True means the key was taken. The five keys named here are taken even when there is nothing to
// focus or press.
bool ScreenKeys::onKey(const std::string& name) {
    if (name != "up" && name != "down" && name != "left" && name != "right" && name != "enter") return false;
    auto items = targets();
    const int count = static_cast<int>(items.size());
    if (count == 0) {
        if ((name == "left" || name == "right") && options_.onArrow)
            options_.onArrow(name == "right" ? 1 : -1);
        return true;
    }
    // Brings the remembered index into the current list before it is used to pick a target.
    index_ = (index_ % count + count) % count;
    KeyTarget& target = items[static_cast<size_t>(index_)];
    if (name == "enter") {
        // `items` is a local copy, so the target outlives a press that rebuilds or closes the
        // screen, and no member is touched afterwards.
        if (target.enter) target.enter();
        return true;
    }
    int move = name == "up" ? -1 : name == "down" ? 1 : 0;
    if (move == 0) {
        const int step = name == "right" ? 1 : -1;
        // Left and right go to the first taker: the target's own step, then the screen's handler,
        // and failing both they move the focus, right like down and left like up.
        if (target.step) {
            target.step(step);
        } else if (options_.onArrow) {
            options_.onArrow(step);
        } else {
            move = step;
        }
    }
    if (move != 0) {
        // Adding `count` keeps the sum from going negative: up from 0 among 5 targets gives (0 - 1
        // + 5) % 5 = 4, the last one.
        index_ = (index_ + move + count) % count;
        KeyTarget& now = items[static_cast<size_t>(index_)];
        // Runs before the ring is drawn, since it may scroll the target and so change its bounds.
        if (now.focused) now.focused();
        showRing(now);
    } else {
        // The focus stayed, but the ring is drawn afresh in case the target moved.
        showRing(target);
    }
    return true;
}

void ScreenKeys::showRing(const KeyTarget& target) {
    // The old ring goes first, so a target without bounds or layer ends up with no ring, not with
    // one round its predecessor.
    hideRing();
    auto layer = target.layer.lock();
    auto bounds = target.bounds ? target.bounds() : std::nullopt;
    Game* game = Game::instance();
    if (!layer || !bounds || !game) return;
    const float margin = 3;
    // Converts two opposite corners into the layer's units. Where those equal content units,
    // bounds of 100 to 200 become 97 to 203: centre 150, width 106. The absolute values keep the
    // size positive if the layer is mirrored.
    platform::Point a = layer->contentToLocal(bounds->xMin - margin, bounds->yMin - margin);
    platform::Point b = layer->contentToLocal(bounds->xMax + margin, bounds->yMax + margin);
    ring_ = game->runtime().display().newRect(layer.get(), (a.x + b.x) / 2, (a.y + b.y) / 2,
                                              std::abs(b.x - a.x), std::abs(b.y - a.y));
    if (!ring_) return;
    // A clear fill leaves the target visible inside the outline.
    ring_->setFillColor({0, 0, 0, 0});
    ring_->setStroke({1, 0.8f, 0.2f, 1}, 2);
    ring_->name = "keyFocus";
}

void ScreenKeys::hideRing() {
    if (ring_) ring_->removeSelf();
    ring_.reset();
}

}  // namespace adventure::frontend
