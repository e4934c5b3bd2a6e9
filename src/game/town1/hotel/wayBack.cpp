/*
 * Passes the given scene name on during construction and does nothing afterwards.
 */
#include "game/town1/hotel/wayBack.h"

#include "adventure/callbacks.h"

namespace game {

HotelWayBackScript::HotelWayBackScript(const std::string& previousScene) {
    adventure::Callbacks::Game_SetPreviousSceneName(previousScene);
}

}  // namespace game
