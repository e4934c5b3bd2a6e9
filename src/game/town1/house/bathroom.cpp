/*
 * Shows or hides the rabbit on load by a test of two flags. The mirror's close-up asks the same
 * function, so both scenes agree on when the way is open.
 */
#include "game/town1/house/bathroom.h"

#include "adventure/callbacks.h"
#include "adventure/scene.h"
#include "game/common/room.h"

namespace game {

bool houseRabbitWayOpen() { return isOne("WearingBearSuit") && isSet("BathroomMirrorUnlocked"); }

HouseBathroomScript::HouseBathroomScript() { adventure::Callbacks::Game_SetPreviousSceneName("houseHall"); }

void HouseBathroomScript::onLoad() {
    if (houseRabbitWayOpen())
        scene->showElement("rabbit");
    else
        scene->hideElement("rabbit");
}

}  // namespace game
