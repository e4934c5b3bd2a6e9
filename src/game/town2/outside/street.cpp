/*
 * Writes both travel flags as the script is made, so that TravelingScript::arrive() finds the
 * first town named and no leftover for the second.
 */
#include "game/town2/outside/street.h"

#include "adventure/callbacks.h"
#include "game/common/room.h"

namespace game {

Town2StreetScript::Town2StreetScript() {
    adventure::Callbacks::Game_SetPreviousSceneName("traveling");
    setFlag("TravelingToTown1", true);
    setFlag("TravelingToTown2", false);
}

}  // namespace game
