#include "adventure/scenes/frontend/puzzles/scene.h"

#include "adventure/callbacks.h"
#include "adventure/scenes/frontend/camera/scene.h"
#include "adventure/scenes/frontend/common/widgets.h"
#include "adventure/utils.h"

namespace adventure {

namespace {

using Query = nlohmann::json (*)();
using Command = void (*)();

// A switch over a game setting: shown as the query reads it (never set reads as off), a press
// writes the opposite of what is stored.
void addGameSwitch(Scene& scene, const std::string& name, Query isOn, Command turnOn, Command turnOff) {
    frontend::addSwitch(scene, name, Utils::truthy(isOn()), [isOn, turnOn, turnOff] {
        if (Utils::truthy(isOn()))
            turnOff();
        else
            turnOn();
        return Utils::truthy(isOn());
    });
}

}  // namespace

void PuzzleSettingsScript::onLoad() {
    addGameSwitch(*scene, "showTooltips", Callbacks::Game_AreTooltipsEnabled, Callbacks::Game_EnableTooltips,
                  Callbacks::Game_DisableTooltips);
    addGameSwitch(*scene, "increasedDifficulty", Callbacks::Game_IsIncreasedDifficutlyEnabled,
                  Callbacks::Game_EnableIncreasedDifficutly, Callbacks::Game_DisableIncreasedDifficutly);
    addGameSwitch(*scene, "highlightPOI", Callbacks::Game_IsPOIHighlightingEnabled,
                  Callbacks::Game_EnablePOIHighlighting, Callbacks::Game_DisablePOIHighlighting);
    addGameSwitch(*scene, "easierHintAccess", Callbacks::Game_IsEasyHintAccessEnabled,
                  Callbacks::Game_EnableEasyHintAccess, Callbacks::Game_DisableEasyHintAccess);
    // On means hints are off: turning it on disables them.
    addGameSwitch(*scene, "disableHintAccess", Callbacks::Game_IsHintAccessDisabled,
                  Callbacks::Game_DisableHintAccess, Callbacks::Game_EnableHintAccess);
    frontend::addSwitch(*scene, "displayStatusText", Callbacks::PhotoAlbum_IsDisplayStatusTextEnabled(),
                        flipDisplayStatusText);
}

}  // namespace adventure
