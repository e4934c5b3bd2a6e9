#include "game/town1/houseKitchen/kitchen.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

HouseKitchenScript::HouseKitchenScript() { Callbacks::Game_SetPreviousSceneName("house"); }

adventure::PressResult HouseKitchenScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "cabinet") return {};
    const bool opened = isSet("HouseKitchenCabinetOpened");
    Callbacks::Game_ChangeScene(opened ? "houseKitchenCabinetOpen" : "houseKitchenCabinet");
    return handled();
}

HouseKitchenCabinetOpenScript::HouseKitchenCabinetOpenScript() {
    Callbacks::Game_SetPreviousSceneName("houseKitchen");
}

void HouseKitchenCabinetOpenScript::onLoad() { Callbacks::Audio_PlaySound("houseCabinetOpen"); }

}  // namespace game
