/*
 * Names the scene to go back to as the object is constructed.
 */
#include "game/town1/farm/wayBack.h"

#include "adventure/callbacks.h"

namespace game {

FarmWayBackScript::FarmWayBackScript(const std::string& previousScene) {
    adventure::Callbacks::Game_SetPreviousSceneName(previousScene);
}

}  // namespace game
