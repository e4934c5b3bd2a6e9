/*
 * Gives small close-ups their way back and their sound at load. The manual's spoken hint waits for
 * activation, after the paper sound of loading.
 */
#include "game/town1/bank/closeUps.h"

#include "adventure/callbacks.h"
#include "adventure/utils.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

BankWayBackScript::BankWayBackScript(const std::string& previousScene, std::string loadSound)
    : loadSound_(std::move(loadSound)) {
    Callbacks::Game_SetPreviousSceneName(previousScene);
}

void BankWayBackScript::onLoad() {
    // An empty name, the constructor's default, means a silent load.
    if (!loadSound_.empty()) Callbacks::Audio_PlaySound(loadSound_);
}

BankManualScript::BankManualScript() { Callbacks::Game_SetPreviousSceneName("bankCabinet"); }

void BankManualScript::onLoad() { Callbacks::Audio_PlaySound("genericPaper"); }

void BankManualScript::onActivate() {
    // Asked at each activation, so the hint stops once that scene counts as visited.
    if (!adventure::Utils::truthy(Callbacks::Game_HasSceneBeenVisited("alleyNearSaloonExplodedWallCode")))
        say("Speech_Player_NeedBankSafeCode", 2000);
}

}  // namespace game
