/*
 * Turns a press on any element into a scene change, without looking at which one it was, and picks
 * the target by CryptCoffinOpened.
 */
#include "game/town2/church/openWall.h"

#include "adventure/callbacks.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

ChurchOpenWallScript::ChurchOpenWallScript() { Callbacks::Game_SetPreviousSceneName("town2Church"); }

adventure::PressResult ChurchOpenWallScript::onElementPress(adventure::Element&) {
    const bool opened = isSet("CryptCoffinOpened");
    Callbacks::Game_ChangeScene(opened ? "town2ChurchCryptCoffinOpen" : "town2ChurchCrypt");
    return handled();
}

}  // namespace game
