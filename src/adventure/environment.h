#pragma once
// The ambient-effects layer: the "environment" overlay, which lies above the rooms for the whole
// run. Its emitter elements are effects named by their element names, started, stopped, hidden and
// shown one by one; the whole layer is hidden and shown with play. Which effects run in which room
// is the overlay's own script's business (scenes/global/environment).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/group.h"

namespace adventure {

class Config;
class Game;
class Scene;

class Environment {
  public:
    static constexpr const char* kSceneName = "environment";
    static constexpr const char* kDefaultLayout = "adventure/scenes/global/environment";
    static constexpr const char* kScript = "adventure/scenes/global/environment/scene";

    // Loads the overlay unless it is open already, then stops every effect it holds.
    explicit Environment(Game& game);
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // The layout folder: the framework's own, or the game's folder that `environment.layout` names
    // inside "game/content/layouts/global/"; a name that leads outside it is refused.
    static std::string layoutFolder(const Config& config);

    // Raises the layer above everything raised before it in the frame.
    void update();

    // True once started, false once stopped (or stopped at creation), absent for a name never marked.
    std::optional<bool> isEffectActive(const std::string& name) const;
    // Shows and starts the effect.
    void activateEffect(const std::string& name);
    // Stops the effect; it stays as visible as it was.
    void deactivateEffect(const std::string& name);
    // Stops every element of the overlay that can be stopped.
    void deactivateAllEffects();
    // Hides the effect; it keeps running and keeps its mark.
    void hideEffect(const std::string& name);
    void showEffect(const std::string& name);
    // The whole layer; the effects keep running while it is hidden.
    void hide();
    void show();

    // The overlay, while it is open.
    std::shared_ptr<Scene> scene() const;
    platform::GroupPtr visual() const;

  private:
    std::weak_ptr<Scene> scene_;
    std::map<std::string, bool> effects_;
};

}  // namespace adventure
