#include "adventure/scenes/frontend/hints/scene.h"

#include "adventure/callbacks.h"
#include "adventure/utils.h"

namespace adventure {

bool HintsScript::returnToPlay() {
    // A scene to resume that no longer exists (a renamed room, an imported slot) falls back to the
    // first scene: the player must not be kept on this screen.
    // Cleared before the room loads: its script may start a conversation as it activates.
    Callbacks::Game_SetFlag("dialogue-conversationActive", false);
    const Callbacks::json here = Callbacks::Game_GetCurrentSceneName();
    bool loaded = false;
    for (const Callbacks::json& next : {Callbacks::Game_GetSceneToLoadOnResume(),
                                        Utils::member(Callbacks::Config_GetValue("game"), "initialScene")}) {
        if (!next.is_string()) continue;
        Callbacks::Game_LoadScene(next.get<std::string>());
        if ((loaded = Callbacks::Game_GetCurrentSceneName() != here)) break;
    }
    if (!loaded) {
        platform::debugLog("hints: neither the scene to resume nor the initial scene loads; the hints stay");
        return false;
    }
    Callbacks::Audio_CrossfadeMusicAreas("frontend", "soundtrack", 1000.0);
    Callbacks::Hud_Show();
    // Play counts as active again, as it does after any other return to it; without this the
    // active-frame count would stop until the next visit to the menu.
    Callbacks::Environment_Show();
    Callbacks::Game_IsActive(true);
    return true;
}

}  // namespace adventure
