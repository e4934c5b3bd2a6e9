/*
 * Plays a timed interlude: the HUD goes away on loading, and activation starts a sound and a 4.7
 * second timer that changes to the mirror and brings the HUD back.
 */
#include "game/town2/changingRoom/curtain.h"

#include "adventure/callbacks.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

ChangingInterstitialScript::ChangingInterstitialScript() {
    Callbacks::Game_IsInFrontEnd(true);
    Callbacks::Game_SetPreviousSceneName(nullptr);
}

void ChangingInterstitialScript::onLoad() {
    Callbacks::Inventory_Close();
    Callbacks::Hud_Hide();
}

void ChangingInterstitialScript::onActivate() {
    Callbacks::Audio_PlaySound("changingRoomGettingChanged");
    Callbacks::Scene_NewTimer(4700, [] {
        Callbacks::Game_ChangeScene("town2ChangingRoomMirror");
        Callbacks::Hud_Show();
    });
}

// Presses count as handled and do nothing, so the timer alone ends the scene.
adventure::PressResult ChangingInterstitialScript::onElementPress(adventure::Element&) { return handled(); }

}  // namespace game
