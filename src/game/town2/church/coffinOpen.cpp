#include "game/town2/church/coffinOpen.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

ChurchCoffinOpenScript::ChurchCoffinOpenScript() {
    Callbacks::Game_SetPreviousSceneName("town2ChurchDarkRoomOpenWall");
}

void ChurchCoffinOpenScript::onLoad() { candles_.load(*scene); }

std::optional<adventure::ItemUseAnswer> ChurchCoffinOpenScript::onItemUse(adventure::Element& element,
                                                                          const adventure::HeldItem& item) {
    if (!ChurchCandles::isCandleElement(element)) return adventure::ItemUseAnswer::nothing();
    return candles_.useItem(item.id);
}

adventure::PressResult ChurchCoffinOpenScript::onElementPress(adventure::Element& element) {
    if (!ChurchCandles::isCandleElement(element)) return {};
    candles_.press();
    return handled();
}

}  // namespace game
