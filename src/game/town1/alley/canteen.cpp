/*
 * Takes the canteen from broken to fixed to picked up. The seal dropped on the broken one mends
 * it, and a press on the fixed one puts it in the inventory. CanteenFixed and the pickup record
 * decide what a later load shows.
 */
#include "game/town1/alley/canteen.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

AlleyCanteenScript::AlleyCanteenScript() { Callbacks::Game_SetPreviousSceneName("alleyNearSaloon"); }

void AlleyCanteenScript::onLoad() {
    scene->hideElement("fixedCanteen");
    scene->hideElement("brokenCanteen");
    if (isSet("CanteenFixed")) {
        // Once mended and taken, neither picture shows; the broken one must not return just
        // because the fixed one is gone.
        if (!everPickedUp("canteen")) scene->showElement("fixedCanteen");
    } else {
        scene->showElement("brokenCanteen");
    }
}

adventure::PressResult AlleyCanteenScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "fixedCanteen") return {};
    element.hide();
    Callbacks::Inventory_AddItem("canteen");
    return handled();
}

std::optional<adventure::ItemUseAnswer> AlleyCanteenScript::onItemUse(adventure::Element& element,
                                                                      const adventure::HeldItem& item) {
    // Whatever else is dropped here is taken without a word.
    if (item.id != "rubberSeal" || element.getName() != "brokenCanteen")
        return adventure::ItemUseAnswer::nothing();
    scene->showElement("fixedCanteen");
    scene->hideElement("brokenCanteen");
    Callbacks::Inventory_RemoveItem("rubberSeal");
    // The swap above changes only this view; the flag is what loading reads, both here and in the
    // alley.
    setFlag("CanteenFixed", true);
    Callbacks::Audio_PlaySound("alleyCanteenPlug");
    return adventure::ItemUseAnswer::used();
}

}  // namespace game
