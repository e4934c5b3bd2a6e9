/*
 * Its constructor sets the back scene, and nothing else happens here.
 */
#include "game/town1/saloon/wayBack.h"

#include "adventure/callbacks.h"

namespace game {

SaloonWayBackScript::SaloonWayBackScript(const std::string& wayBack) {
    adventure::Callbacks::Game_SetPreviousSceneName(wayBack);
}

}  // namespace game
