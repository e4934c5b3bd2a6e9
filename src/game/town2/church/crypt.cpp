#include "game/town2/church/crypt.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

ChurchCryptScript::ChurchCryptScript() {
    // Before the wall is down no way leads in here; the dark room is the only sensible way out.
    Callbacks::Game_SetPreviousSceneName(isSet("CryptWallDestroyed") ? "town2ChurchDarkRoomOpenWall"
                                                                     : "town2ChurchDarkRoom");
}

void ChurchCryptScript::onLoad() {
    ChurchCandleRoomScript::onLoad();
    if (everPickedUp("goldenCarrot7")) scene->hideElement("goldenCarrot");
}

adventure::PressResult ChurchCryptScript::onElementPress(adventure::Element& element) {
    if (element.getName() == "coffin") {
        const bool opened = isSet("CryptCoffinOpened");
        Callbacks::Game_ChangeScene(opened ? "town2ChurchCryptCoffinOpen" : "town2ChurchCryptCoffinPuzzle");
        return handled();
    }
    return ChurchCandleRoomScript::onElementPress(element);
}

}  // namespace game
