#include "adventure/scenes/frontend/common/keyNavigation.h"

#include "adventure/elements/element.h"
#include "adventure/elements/textInput.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"
#include "platform/display/shapes.h"
#include "platform/widgets/text_field.h"

namespace adventure::frontend {

namespace {

bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The elements that answer a press, in layout order: visible and not ignored by touch. Backdrops
// and shades only catch stray touches, and a setting's placeholder lies under its own widget.
std::vector<ElementPtr> pressable(const Scene& scene) {
    std::vector<ElementPtr> out;
    for (const auto& element : scene.getElements()) {
        if (!element->isVisible().value_or(false)) continue;
        if (Utils::truthy(element->field("ignoredByTouch"))) continue;
        const std::string& name = element->getName();
        if (name == "backdrop" || name == "back" || name == "shade") continue;
        if (endsWith(name, "Slider") || endsWith(name, "Switch")) continue;
        out.push_back(element);
    }
    return out;
}

// The topmost scene: the last overlay opened (the HUD and ambient layers aside), else the primary.
const Scene* topmost(const Game& game) {
    const auto& overlays = game.getAllOverlayScenes();
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
        if (it->first == "hud" || it->first == "environment") continue;
        if (it->second && it->second->isActive()) return it->second.get();
    }
    return game.getCurrentScene().get();
}

}  // namespace

void KeyNavigation::start(Scene& scene, bool buttons) {
    stop();
    buttons_ = buttons;
    Game* game = Game::instance();
    if (!game) return;
    scene_ = scene.weak_from_this();
    index_ = 0;
    escapeWhileTyping_ = false;
    // Asked before a focused field, which lets the focus go on Escape's press and the key pass on.
    input_ = &game->runtime().input();
    capture_ = input_->addKeyCapture([this](const std::string& name, const std::string& phase) {
        if (name == "escape" && phase == "down") escapeWhileTyping_ = input_->keyboardFocus() != nullptr;
        return false;
    });
    id_ = game->events().addListener("key", [this](const platform::Event& event) {
        const std::string phase = Utils::text(Utils::member(event.data, "phase"));
        const std::string name = Utils::text(Utils::member(event.data, "name"));
        // Escape is the desktop's back key on these screens; the framework leaves it to them.
        if (name == "escape") return phase == "up" && onEscape();
        return phase == "down" && onKey(name);
    });
}

void KeyNavigation::stop() {
    Game* game = Game::instance();
    if (id_ && game) game->events().removeListener(*id_);
    if (capture_ && input_) input_->removeKeyCapture(*capture_);
    if (marker_) marker_->removeSelf();
    marker_.reset();
    id_.reset();
    capture_.reset();
    scene_.reset();
}

void KeyNavigation::mark(const Scene& scene, const Element& element) {
    auto group = scene.getVisual();
    auto bounds = element.getBounds();
    Game* game = Game::instance();
    if (!group || !bounds || !game) return;
    if (!marker_ || marker_->removed()) {
        marker_ = game->runtime().display().newRect(group.get(), 0, 0, 1, 1);
        if (!marker_) return;
        marker_->name = "keyFocus";
        marker_->setFillColor({0, 0, 0, 0});
        marker_->setStroke({1, 1, 1, 1}, 3);
    }
    // The scene group is not scaled; its offset is undone so the frame lies on the element.
    marker_->setPosition((bounds->xMin + bounds->xMax) / 2 - group->x(),
                         (bounds->yMin + bounds->yMax) / 2 - group->y());
    marker_->setSize(bounds->width() + 8, bounds->height() + 8);
    group->insert(marker_);
}

std::string KeyNavigation::current() const {
    auto scene = scene_.lock();
    if (!scene) return "";
    auto items = pressable(*scene);
    if (items.empty()) return "";
    return items[static_cast<size_t>(index_) % items.size()]->getName();
}

bool KeyNavigation::listening() const {
    Game* game = Game::instance();
    auto scene = scene_.lock();
    return scene && game && scene->isActive() && !scene->inputDisabled() && topmost(*game) == scene.get();
}

bool KeyNavigation::onEscape() {
    const bool typing = escapeWhileTyping_;
    escapeWhileTyping_ = false;
    if (typing || !listening()) return false;
    // As the back key goes: a screen inside another (a sub-screen in the options screen) may leave
    // the key to the one below it.
    Game* game = Game::instance();
    auto overlays = game->getAllOverlayScenes();
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it)
        if (it->second && it->second->onBackButtonPress()) return true;
    auto primary = game->getCurrentScene();
    return primary && primary->onBackButtonPress();
}

bool KeyNavigation::onKey(const std::string& name) {
    if (!buttons_ || !listening()) return false;
    auto scene = scene_.lock();
    auto items = pressable(*scene);
    if (items.empty()) return false;
    const int count = static_cast<int>(items.size());
    if (name == "up" || name == "left" || name == "down" || name == "right") {
        const bool back = name == "up" || name == "left";
        index_ = (index_ % count + (back ? count - 1 : 1)) % count;
        mark(*scene, *items[static_cast<size_t>(index_ % count)]);
        return true;
    }
    if (name == "enter") {
        auto element = items[static_cast<size_t>(index_ % count)];
        // A text field takes the keyboard, as a tap on it would.
        if (auto* field = dynamic_cast<TextInput*>(element.get()); field && field->control())
            field->control()->focus();
        else
            element->press();
        return true;
    }
    return false;
}

}  // namespace adventure::frontend
