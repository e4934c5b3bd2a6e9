/*
 * Plays the opening sound on each load of the room and gives every item the same silent answer,
 * whatever it is and wherever it is used. The church steps are set as the previous scene.
 */
#include "game/town2/outside/bearRoom.h"

#include "adventure/callbacks.h"

namespace game {

using adventure::Callbacks;

Town2BearRoomScript::Town2BearRoomScript() {
    Callbacks::Game_SetPreviousSceneName("town2OutsideChurchSteps");
}

void Town2BearRoomScript::onLoad() { Callbacks::Audio_PlaySound("churchBearRoomOpen"); }

std::optional<adventure::ItemUseAnswer> Town2BearRoomScript::onItemUse(adventure::Element&,
                                                                       const adventure::HeldItem&) {
    return adventure::ItemUseAnswer::nothing();
}

}  // namespace game
