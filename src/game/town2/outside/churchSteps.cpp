/*
 * Routes a press on the reversedPlot element by BearRoomUnlocked, read at the moment of the press:
 * to the inside when it is set, to the locked door otherwise. Other elements get an empty result.
 */
#include "game/town2/outside/churchSteps.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

Town2ChurchStepsScript::Town2ChurchStepsScript() {
    Callbacks::Game_SetPreviousSceneName("town2OutsideChurch");
}

adventure::PressResult Town2ChurchStepsScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "reversedPlot") return {};
    const char* door =
        isSet("BearRoomUnlocked") ? "town2ChurchOutsideReversedPlotInside" : "town2ChurchOutsideReversedPlot";
    Callbacks::Game_ChangeScene(door);
    return handled();
}

}  // namespace game
