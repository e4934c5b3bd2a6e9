/*
 * Runs two scenes whose state lives in flags. Each onLoad rebuilds what is visible from them, and
 * a press or an item use changes the flag together with the element it stands for, so a later load
 * shows the same picture. In the garden, pulling the tops opens the hole, the hole takes the
 * shrub, and pressing the bush gives the shrub back. In the tree hole, the nail file sets the flag
 * by which the garden chooses the barred or the open close-up.
 */
#include "game/town1/farm/garden.h"

#include <string>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kFarmBarsFiledMs = 1400, kFarmCrowbarLineMs = 2000;

}  // namespace

FarmGardenScript::FarmGardenScript() { Callbacks::Game_SetPreviousSceneName("outsideHouse"); }

void FarmGardenScript::onLoad() {
    // Whatever depends on a flag is hidden first, so the branches below only have to show what
    // applies.
    for (const char* name : {"carrots", "carrotTops", "carrotHole", "bush"}) scene->hideElement(name);
    if (isSet("CarrotsPulled")) {
        scene->showElement("carrotHole");
        // CarrotsPulled stays set once the tops are gone, so this second test keeps carrots
        // already picked up from coming back.
        if (!everPickedUp("carrots")) scene->showElement("carrots");
    } else {
        scene->showElement("carrotTops");
    }
    if (isSet("ShrubPlantedInGarden")) scene->showElement("bush");
}

adventure::PressResult FarmGardenScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (name == "hole") {
        Callbacks::Game_ChangeScene(isSet("TreeBarsRemoved") ? "outsideHouseGardenTreeHoleOpen"
                                                             : "outsideHouseGardenTreeHole");
        return handled();
    }
    if (name == "carrotTops") {
        setFlag("CarrotsPulled", true);
        scene->showElement("carrots");
        scene->hideElement("carrotTops");
        scene->showElement("carrotHole");
        Callbacks::Audio_PlaySound("gardenCarrotPull");
        return handled();
    }
    // Digging up clears only the planting flag. CarrotsPulled stays set, so the hole can take the
    // shrub again.
    if (name == "bush" && isSet("ShrubPlantedInGarden")) {
        setFlag("ShrubPlantedInGarden", false);
        scene->hideElement("bush");
        Callbacks::Inventory_AddItem("shrub");
        return handled();
    }
    return {};
}

std::optional<adventure::ItemUseAnswer> FarmGardenScript::onItemUse(adventure::Element& element,
                                                                    const adventure::HeldItem& item) {
    if (element.getName() == "carrotHole" && item.id == "shrub" && isSet("CarrotsPulled")) {
        setFlag("ShrubPlantedInGarden", true);
        scene->showElement("bush");
        Callbacks::Inventory_RemoveItem("shrub");
        return adventure::ItemUseAnswer::used();
    }
    return adventure::ItemUseAnswer::nothing();
}

FarmTreeHoleScript::FarmTreeHoleScript() { Callbacks::Game_SetPreviousSceneName("outsideHouseGarden"); }

void FarmTreeHoleScript::onLoad() {
    if (isSet("TreeBarsRemoved")) scene->hideElement("bars");
}

std::optional<adventure::ItemUseAnswer> FarmTreeHoleScript::onItemUse(adventure::Element& element,
                                                                      const adventure::HeldItem& item) {
    if (element.getName() != "bars") return adventure::ItemUseAnswer::nothing();
    if (item.id == "nailFile") {
        // Set at once, so that leaving before the bars fall still leaves them gone.
        setFlag("TreeBarsRemoved", true);
        Callbacks::Inventory_RemoveItem("nailFile");
        Callbacks::Audio_PlaySound("gardenBarsFile");
        // The flag and the inventory are already settled here; the 1400 ms only delay what the
        // player sees, the bars going and the open view.
        Callbacks::Scene_NewTimer(kFarmBarsFiledMs, [this] {
            scene->hideElement("bars");
            Callbacks::Game_ChangeScene("outsideHouseGardenTreeHoleOpen");
        });
        return adventure::ItemUseAnswer::used();
    }
    // A refusal answers with a spoken line and leaves the crowbar in the inventory.
    if (item.id == "crowbar")
        return adventure::ItemUseAnswer::refused(line("Speech_Player_CantUseCrowbar", kFarmCrowbarLineMs));
    return adventure::ItemUseAnswer::nothing();
}

}  // namespace game
