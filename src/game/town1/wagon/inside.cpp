/*
 * Hands out gunpowder at each press on the keg, and answers a lighter used on it with a spoken
 * line.
 */
#include "game/town1/wagon/inside.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

WagonInsideScript::WagonInsideScript() { Callbacks::Game_SetPreviousSceneName("wagon"); }

void WagonInsideScript::onLoad() { Callbacks::Audio_PlaySound("wagonDoorOpen"); }

adventure::PressResult WagonInsideScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "gunpowder") return {};
    // The keg never runs dry: the barman may use up what the player carried.
    Callbacks::Inventory_AddItem("gunpowder");
    return handled();
}

std::optional<adventure::ItemUseAnswer> WagonInsideScript::onItemUse(adventure::Element& element,
                                                                     const adventure::HeldItem& item) {
    if (item.id == "lighter" && element.getName() == "gunpowder")
        say("Speech_Player_LighterOnGunpowder", 3000);
    // The answer stays empty even after the lighter's line, so this script says nothing about
    // whether the item was used up.
    return std::nullopt;
}

}  // namespace game
