/*
 * Makes the blown wall, not the alley, the way back.
 */
#include "game/town1/alley/wallCode.h"

#include "adventure/callbacks.h"

namespace game {

AlleyWallCodeScript::AlleyWallCodeScript() {
    adventure::Callbacks::Game_SetPreviousSceneName("alleyNearSaloonExplodedWall");
}

}  // namespace game
