/*
 * Passes the way back chosen at registration to the game on construction.
 */
#include "game/town1/street/closeUps.h"

#include "adventure/callbacks.h"

namespace game {

StreetWayBackScript::StreetWayBackScript(const std::string& wayBack) {
    adventure::Callbacks::Game_SetPreviousSceneName(wayBack);
}

}  // namespace game
