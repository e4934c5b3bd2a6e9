#include "game/town2/church/crypt.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

ChurchCryptScript::ChurchCryptScript() {
    // Before the wall is down no way leads in here; the dark room is the only sensible way out.
    Callbacks::Game_SetPreviousSceneName(isSet("CryptWallDestroyed") ? "town2ChurchDarkRoomOpenWall"
                                                                     : "town2ChurchDarkRoom");
}

void ChurchCryptScript::onLoad() {
    candles_.load(*scene);
    if (adventure::Utils::truthy(Callbacks::Inventory_HasItemBeenPickedUp("goldenCarrot7")))
        scene->hideElement("goldenCarrot");
}

std::optional<adventure::ItemUseAnswer> ChurchCryptScript::onItemUse(adventure::Element& element,
                                                                     const adventure::HeldItem& item) {
    if (!ChurchCandles::isCandleElement(element)) return adventure::ItemUseAnswer::nothing();
    return candles_.useItem(item.id);
}

adventure::PressResult ChurchCryptScript::onElementPress(adventure::Element& element) {
    if (ChurchCandles::isCandleElement(element)) {
        candles_.press();
        return handled();
    }
    if (element.getName() == "coffin") {
        const bool opened = isSet("CryptCoffinOpened");
        Callbacks::Game_ChangeScene(opened ? "town2ChurchCryptCoffinOpen" : "town2ChurchCryptCoffinPuzzle");
        return handled();
    }
    return {};
}

}  // namespace game
