#pragma once
// The script of the "environment" overlay. Whenever a scene loads, or an overlay closes over the
// current scene, it runs the effects that the configuration's `environment.effects` lists for that
// scene's alias and hides the others, which keep running so that they come back where they were.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "adventure/sceneScript.h"
#include "platform/core/events.h"

namespace adventure {

struct AdventureEvent;

class EnvironmentScript : public SceneScript {
  public:
    static constexpr const char* kModule = "adventure/scenes/global/environment/scene";

    ~EnvironmentScript() override;

    void onLoad() override;
    void onDestroy() override;

    // The effect names whose list in `effects` (name to list of aliases) holds the alias.
    static std::set<std::string> wantedEffects(const nlohmann::json& effects, const std::string& alias);
    // The overlay's emitter names, in layout order, each once.
    const std::vector<std::string>& availableEffects() const { return available_; }

  private:
    void onAnnouncement(const AdventureEvent& event);
    void stopListening();

    nlohmann::json effects_ = nlohmann::json::object();
    std::vector<std::string> available_;
    // The bus is the engine's, which outlives the game and so this script, however it ends.
    platform::EventBus* bus_ = nullptr;
    std::optional<platform::ListenerId> listener_;
};

void registerEnvironmentScript(SceneScriptRegistry& registry);

}  // namespace adventure
