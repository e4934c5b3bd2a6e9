/*
 * Runs the poker room, where a press on the table opens its close-up, and holds the carrot rule
 * that the close-up's onLoad calls too.
 */
#include "game/town1/saloon/pokerRoom.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

// Hides first, so a table not yet solved, or a carrot already taken, leaves it hidden.
void showSaloonPokerCarrot(adventure::Scene& scene) {
    scene.hideElement("goldenCarrot");
    if (isSet("SaloonPokerTableComplete") && !everPickedUp("goldenCarrot4"))
        scene.showElement("goldenCarrot");
}

SaloonPokerRoomScript::SaloonPokerRoomScript() { Callbacks::Game_SetPreviousSceneName("saloonHallway"); }

void SaloonPokerRoomScript::onLoad() { showSaloonPokerCarrot(*scene); }

adventure::PressResult SaloonPokerRoomScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "table") return {};
    Callbacks::Game_ChangeScene("saloonPokerRoomTable");
    return handled();
}

}  // namespace game
