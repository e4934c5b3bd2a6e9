#include "adventure/scenes/frontend/hints/scene.h"

#include "adventure/callbacks.h"
#include "adventure/utils.h"

namespace adventure {

void HintsScript::returnToPlay() {
    Callbacks::Game_SetFlag("dialogue-conversationActive", false);
    Callbacks::json next = Callbacks::Game_GetSceneToLoadOnResume();
    if (!next.is_string()) next = Utils::member(Callbacks::Config_GetValue("game"), "initialScene");
    if (!next.is_string()) {
        platform::debugLog("hints: no scene to resume and no initial scene; the hints stay");
        return;
    }
    Callbacks::Game_LoadScene(next.get<std::string>());
    Callbacks::Audio_CrossfadeMusicAreas("frontend", "soundtrack", 1000.0);
    Callbacks::Hud_Show();
    // Play counts as active again, as it does after any other return to it; without this the
    // active-frame count would stop until the next visit to the menu.
    Callbacks::Environment_Show();
    Callbacks::Game_IsActive(true);
}

}  // namespace adventure
