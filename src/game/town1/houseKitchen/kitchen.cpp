/*
 * Leads from the kitchen to its cabinet and plays a sound as the open cabinet loads. The
 * HouseKitchenCabinetOpened flag, set when the card lock is solved, picks which cabinet scene a
 * press goes to, so a solved lock is not met again from here.
 */
#include "game/town1/houseKitchen/kitchen.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

HouseKitchenScript::HouseKitchenScript() { Callbacks::Game_SetPreviousSceneName("house"); }

adventure::PressResult HouseKitchenScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "cabinet") return {};
    Callbacks::Game_ChangeScene(isSet("HouseKitchenCabinetOpened") ? "houseKitchenCabinetOpen"
                                                                   : "houseKitchenCabinet");
    return handled();
}

HouseKitchenCabinetOpenScript::HouseKitchenCabinetOpenScript() {
    Callbacks::Game_SetPreviousSceneName("houseKitchen");
}

void HouseKitchenCabinetOpenScript::onLoad() { Callbacks::Audio_PlaySound("houseCabinetOpen"); }

}  // namespace game
