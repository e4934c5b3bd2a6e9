/*
 * Names the scene to return to in the constructor, ahead of onLoad.
 */
#include "game/town1/house/wayBack.h"

#include "adventure/callbacks.h"

namespace game {

HouseWayBackScript::HouseWayBackScript(const std::string& previousScene) {
    adventure::Callbacks::Game_SetPreviousSceneName(previousScene);
}

}  // namespace game
