/*
 * Sends a press on the darkRoom element to one of two scenes, chosen by CryptWallDestroyed at the
 * moment of the press. A press on another element gets an empty result and changes nothing.
 */
#include "game/town2/church/hall.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

ChurchHallScript::ChurchHallScript() { Callbacks::Game_SetPreviousSceneName("town2OutsideChurch"); }

adventure::PressResult ChurchHallScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "darkRoom") return {};
    const bool wallDown = isSet("CryptWallDestroyed");
    Callbacks::Game_ChangeScene(wallDown ? "town2ChurchDarkRoomOpenWall" : "town2ChurchDarkRoom");
    return handled();
}

}  // namespace game
