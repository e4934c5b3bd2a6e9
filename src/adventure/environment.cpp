#include "adventure/environment.h"

#include "adventure/config.h"
#include "adventure/elements/emitter.h"
#include "adventure/elements/frameAnim.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "platform/core/files.h"

namespace adventure {

namespace {

constexpr const char* kGameLayouts = "game/content/layouts/global";

// Emitters and frame animations are the kinds that run by themselves and so can be started and
// stopped; every other kind is left alone. An emitter whose effect file did not load has nothing
// to run: marking it started would report an effect that nobody sees.
bool canRun(const Element& element) {
    if (dynamic_cast<const Emitter*>(&element)) return element.getVisual() != nullptr;
    return dynamic_cast<const FrameAnim*>(&element) != nullptr;
}

void start(Element& element) {
    if (auto* emitter = dynamic_cast<Emitter*>(&element))
        emitter->start();
    else if (auto* anim = dynamic_cast<FrameAnim*>(&element))
        anim->start();
}

void stop(Element& element) {
    if (auto* emitter = dynamic_cast<Emitter*>(&element))
        emitter->stop();
    else if (auto* anim = dynamic_cast<FrameAnim*>(&element))
        anim->stop();
}

}  // namespace

std::string Environment::layoutFolder(const Config& config) {
    const nlohmann::json& layout = Utils::member(config.getValue("environment"), "layout");
    if (layout.is_null()) return kDefaultLayout;
    if (layout.is_string()) {
        if (auto folder = Utils::pathInside(kGameLayouts, layout.get<std::string>())) return *folder;
    }
    platform::debugLog("environment: layout " + layout.dump() + " names no folder inside " + kGameLayouts +
                       "; the framework's own is used");
    return kDefaultLayout;
}

Environment::Environment(Game& game) {
    if (!game.isOverlaySceneLoaded(kSceneName))
        game.loadOverlayScene(kSceneName, std::nullopt, layoutFolder(game.getConfig()), std::string(kScript));
    auto overlay = game.getOverlayScene(kSceneName);
    if (!overlay) {
        platform::debugLog("environment: the overlay did not load; there are no ambient effects");
        return;
    }
    scene_ = overlay;
    // Every one of them, not only the first of a name: a second emitter of the same name would
    // otherwise run for ever with nothing able to reach it.
    for (const auto& element : overlay->getElementsOfType(ElementType::Emitter)) {
        stop(*element);
        effects_[element->getName()] = false;
    }
}

std::shared_ptr<Scene> Environment::scene() const {
    auto overlay = scene_.lock();
    return overlay && !overlay->isDestroyed() ? overlay : nullptr;
}

platform::GroupPtr Environment::visual() const {
    auto overlay = scene();
    return overlay ? overlay->getVisual() : nullptr;
}

void Environment::update() {
    auto group = visual();
    if (group && group->parent()) group->parent()->toFront(group.get());
}

std::optional<bool> Environment::isEffectActive(const std::string& name) const {
    auto mark = effects_.find(name);
    if (mark == effects_.end()) return std::nullopt;
    return mark->second;
}

void Environment::activateEffect(const std::string& name) {
    auto overlay = scene();
    auto element = overlay ? overlay->getElement(name) : nullptr;
    if (!element || !canRun(*element)) return;
    element->show();
    start(*element);
    effects_[name] = true;
}

void Environment::deactivateEffect(const std::string& name) {
    auto overlay = scene();
    auto element = overlay ? overlay->getElement(name) : nullptr;
    if (!element || !canRun(*element)) return;
    stop(*element);
    effects_[name] = false;
}

void Environment::deactivateAllEffects() {
    auto overlay = scene();
    if (!overlay) return;
    for (const auto& element : overlay->getElements()) deactivateEffect(element->getName());
}

void Environment::hideEffect(const std::string& name) {
    auto overlay = scene();
    if (auto element = overlay ? overlay->getElement(name) : nullptr) element->hide();
}

void Environment::showEffect(const std::string& name) {
    auto overlay = scene();
    if (auto element = overlay ? overlay->getElement(name) : nullptr) element->show();
}

void Environment::hide() {
    if (auto overlay = scene()) overlay->hide();
}

void Environment::show() {
    if (auto overlay = scene()) overlay->show();
}

}  // namespace adventure
