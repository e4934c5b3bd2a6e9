/*
 * Switches the overlay's emitters to match the scene on show. Loading gathers the configured
 * effects and the emitter names, then subscribes to adventure events on the game's bus. Each
 * announcement that yields a scene alias is matched against the configuration, and every available
 * effect is then either activated or hidden.
 */
#include "adventure/scenes/global/environment/scene.h"

#include <algorithm>

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "platform/core/files.h"

namespace adventure {

using json = nlohmann::json;

EnvironmentScript::~EnvironmentScript() { stopListening(); }

// Called from both onDestroy() and the destructor; resetting the id makes a repeated call
// harmless.
void EnvironmentScript::stopListening() {
    if (listener_ && bus_) bus_->removeListener(*listener_);
    listener_.reset();
}

// With {"rain": ["cave", "dock"], "snow": ["peak"]}, the alias "dock" gives {"rain"}. Entries that
// are not lists are passed over.
std::set<std::string> EnvironmentScript::wantedEffects(const json& effects, const std::string& alias) {
    std::set<std::string> wanted;
    if (!effects.is_object()) return wanted;
    for (const auto& [name, aliases] : effects.items()) {
        if (!aliases.is_array()) continue;
        if (std::find(aliases.begin(), aliases.end(), json(alias)) != aliases.end()) wanted.insert(name);
    }
    return wanted;
}

void EnvironmentScript::onLoad() {
    const json& section = Callbacks::Config_GetValue("environment");
    const json& effects = Utils::member(section, "effects");
    if (effects.is_object()) {
        effects_ = effects;
    } else if (!effects.is_null()) {
        platform::debugLog("environment: effects is not a record of effect names; no effect runs");
    }

    if (scene) {
        for (const auto& element : scene->getElements()) {
            if (element->getType() != ElementType::Emitter) continue;
            std::string name = element->getName();
            if (std::find(available_.begin(), available_.end(), name) == available_.end())
                available_.push_back(std::move(name));
        }
    }
    // These checks only log. If the configuration gave no record, effects_ is still an empty
    // object and the loop does nothing.
    for (const auto& [name, aliases] : effects_.items()) {
        if (!aliases.is_array())
            platform::debugLog("environment: the scenes of effect " + name +
                               " are not a list; it never runs");
        else if (std::find(available_.begin(), available_.end(), name) == available_.end())
            platform::debugLog("environment: effect " + name + " has no emitter in the overlay's layout");
    }

    Game* game = Game::instance();
    // An existing listener is kept, so a second load does not subscribe twice.
    if (!game || listener_) return;
    bus_ = &game->events();
    listener_ = listenToAdventureEvents(*bus_, [this](const AdventureEvent& e) { onAnnouncement(e); });
}

void EnvironmentScript::onDestroy() { stopListening(); }

void EnvironmentScript::onAnnouncement(const AdventureEvent& event) {
    json target;
    if (event.is("scene", "loaded"))
        // The scene's own "loaded" carries no `scene` and so has no target.
        target = Utils::member(event.payload, "scene");
    else if (event.is("overlayScene", "closed"))
        target = Callbacks::Scene_GetCurrentSceneAlias();
    // Other events leave the effects as they are.
    if (!target.is_string()) return;

    const auto wanted = wantedEffects(effects_, target.get<std::string>());
    // Going through the emitters rather than the wanted names means an effect without an emitter
    // is never requested, and an alias that no effect lists hides them all.
    for (const auto& name : available_) {
        if (wanted.count(name))
            Callbacks::Environment_ActivateEffect(name);
        else
            Callbacks::Environment_HideEffect(name);
    }
}

void registerEnvironmentScript(SceneScriptRegistry& registry) {
    registry.add(EnvironmentScript::kModule, [] { return std::make_unique<EnvironmentScript>(); });
}

}  // namespace adventure
