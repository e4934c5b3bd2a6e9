#pragma once
// The manager registered as "scene": the aliases and verbose names of "scenes.dat" for the current
// branch, the registry of scene scripts, and the services that scenes of the running game use.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "adventure/managers/manager.h"
#include "adventure/managers/scene/aliases.h"
#include "adventure/sceneScript.h"
#include "adventure/sceneServices.h"
#include "platform/core/events.h"

namespace adventure {

class Game;

class SceneManager : public Manager {
  public:
    static constexpr const char* kName = "scene";
    static constexpr const char* kDataFile = "game/content/data/scenes.dat";

    explicit SceneManager(Game& game);
    ~SceneManager() override;

    std::optional<std::string> getAlias(const std::string& sceneName) const {
        return aliases_.aliasOf(sceneName);
    }
    std::optional<std::string> getSceneFromAlias(const std::string& alias) const {
        return aliases_.sceneOf(alias);
    }
    // The translated verbose name; absent when the alias has no entry.
    std::optional<std::string> getVerboseName(const std::string& alias) const;
    // Rebuilds the maps for the current branch.
    void loadBranch();
    const SceneAliases& aliases() const { return aliases_; }

    // Scene scripts by module name; the game registers its own at start-up.
    SceneScriptRegistry& scripts() { return scripts_; }
    // What the game's scenes use (the facade).
    SceneServices& sceneServices() { return *services_; }

  private:
    Game& game_;
    nlohmann::json data_;
    SceneAliases aliases_;
    SceneScriptRegistry scripts_;
    std::unique_ptr<SceneServices> services_;
    platform::ListenerId listener_ = 0;
};

// The facade's scene services over the running game.
std::unique_ptr<SceneServices> makeGameSceneServices(Game& game, SceneManager& manager);

}  // namespace adventure
