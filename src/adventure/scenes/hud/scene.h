#pragma once
// The script of the "hud" overlay: its buttons' presses become game actions, a set of buttons can be
// made to ignore presses, and it answers the Hud's hide, show and visibility requests. It lives as
// long as the HUD, so the inactive set carries across scenes and slots.
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "adventure/sceneScript.h"
#include "platform/core/events.h"
#include "platform/display/text.h"

namespace adventure {

class HudScript : public SceneScript {
  public:
    static constexpr const char* kModule = "adventure/scenes/hud/scene";

    ~HudScript() override;

    void onLoad() override;
    void onActivate() override;
    void onDestroy() override;
    PressResult onElementPress(Element& element) override;

    // Each acts on the first element of that name; a name the layout lacks changes nothing.
    void hideButton(const std::string& name);
    void showButton(const std::string& name);
    std::optional<bool> isButtonVisible(const std::string& name) const;
    void deactivateButton(const std::string& name) { inactive_.insert(name); }
    void activateButton(const std::string& name) { inactive_.erase(name); }
    bool isButtonActive(const std::string& name) const { return inactive_.count(name) == 0; }

    // What the debug label says for a scene in a debug or testing build; nothing in a plain one.
    static std::optional<std::string> debugLabelText(const std::string& sceneName,
                                                     const std::optional<std::string>& alias, bool debug,
                                                     bool testing, const std::string& version);

  private:
    void updateDebugLabel(const std::optional<std::string>& sceneName);
    void stopListening();

    std::set<std::string> inactive_;
    // The bus is the engine's, which outlives the game and so this script, however it ends.
    platform::EventBus* bus_ = nullptr;
    std::optional<platform::ListenerId> listener_;
    std::shared_ptr<platform::TextObject> sceneText_;
};

void registerHudScript(SceneScriptRegistry& registry);

}  // namespace adventure
