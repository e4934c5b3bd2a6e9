/*
 * Loads the scene data once, then serves aliases, scripts and scene services from it and from the
 * running game. The constructor needs its order: the data must be an object before the alias
 * tables are built from it. After that, each "branch" event with phase "set" rebuilds the tables
 * from the data in memory, without reading the file again.
 */
#include "adventure/managers/scene/core.h"

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/scenes/frontend/registry.h"
#include "adventure/scenes/global/environment/scene.h"
#include "adventure/scenes/hud/scene.h"
#include "adventure/scenes/photoDeck/scene.h"
#include "adventure/utils.h"

namespace adventure {

SceneManager::SceneManager(Game& game) : Manager(kName), game_(game) {
    data_ = Utils::readInJson(game_.files(), kDataFile);
    if (!data_.is_object()) data_ = nlohmann::json::object();
    loadBranch();
    services_ = makeGameSceneServices(game_, *this);
    registerFrontEndScripts(scripts_);
    registerHudScript(scripts_);
    registerEnvironmentScript(scripts_);
    registerPhotoDeckScene(scripts_);
    listener_ = listenToAdventureEvents(game_.events(), [this](const AdventureEvent& event) {
        if (event.is("branch", "set")) loadBranch();
    });
}

SceneManager::~SceneManager() {
    // The listener captured this manager, so it must go before the manager does.
    if (listener_) game_.events().removeListener(listener_);
}

void SceneManager::loadBranch() {
    auto branch = Callbacks::Branch_Get();
    aliases_.rebuild(data_, branch.is_string() ? branch.get<std::string>() : std::string("default"));
}

std::optional<std::string> SceneManager::getVerboseName(const std::string& alias) const {
    auto key = aliases_.verboseKeyOf(alias);
    if (!key) return std::nullopt;
    return services_->getString(*key);
}

}  // namespace adventure
