#include "game/town2/church/openWall.h"

#include "adventure/callbacks.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

ChurchOpenWallScript::ChurchOpenWallScript() { Callbacks::Game_SetPreviousSceneName("town2Church"); }

adventure::PressResult ChurchOpenWallScript::onElementPress(adventure::Element&) {
    Callbacks::Game_ChangeScene(isSet("CryptCoffinOpened") ? "town2ChurchCryptCoffinOpen"
                                                           : "town2ChurchCrypt");
    return handled();
}

}  // namespace game
