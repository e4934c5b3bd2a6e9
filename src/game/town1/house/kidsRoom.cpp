/*
 * Hides the slit and the gold first, then shows the slit if HouseTeddyCut is set, and the gold
 * with it until that has been picked up.
 */
#include "game/town1/house/kidsRoom.h"

#include "adventure/callbacks.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"

namespace game {

HouseKidsRoomScript::HouseKidsRoomScript() { adventure::Callbacks::Game_SetPreviousSceneName("houseHall"); }

void HouseKidsRoomScript::onLoad() {
    scene->hideElement("cut");
    scene->hideElement("cutGold");
    if (!isSet("HouseTeddyCut")) return;
    scene->showElement("cut");
    if (!everPickedUp("gold")) scene->showElement("cutGold");
}

}  // namespace game
