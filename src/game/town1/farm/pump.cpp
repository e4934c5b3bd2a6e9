/*
 * Works the pump from four flags: PumpFixed, CanteenPlaced, CanteenFilled and WaterOn. Using the
 * handle or a canteen on the pump sets the first two, and a press on the fixed pump starts a run
 * of water that a timer ends. turnOnWater and turnOffWater form a pair, because the handle is
 * moved by a relative step that has to be undone exactly once. Leaving the room ends a run through
 * the same turnOffWater, without the creak.
 */
#include "game/town1/farm/pump.h"

#include <string>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kFarmWaterRunsMs = 3100;
constexpr float kFarmHandleShift = 8, kFarmHandleTurned = 10;

}  // namespace

FarmPumpScript::FarmPumpScript() { Callbacks::Game_SetPreviousSceneName("outsideHouse"); }

void FarmPumpScript::onLoad() {
    scene->hideElement("water");
    scene->hideElement("handle");
    if (isSet("PumpFixed")) scene->showElement("handle");
    scene->hideElement("canteen");
    if (isSet("CanteenPlaced")) scene->showElement("canteen");
}

// Leaving while the water runs stops it: the timer that would have stopped it dies with the room.
void FarmPumpScript::onPreDestroy() { turnOffWater(true); }

adventure::PressResult FarmPumpScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (name == "canteen" && isSet("CanteenPlaced")) {
        setFlag("CanteenPlaced", false);
        // CanteenFilled decides which item comes back, since the canteen element looks the same to
        // this code whether full or not.
        Callbacks::Inventory_AddItem(isSet("CanteenFilled") ? "fullCanteen" : "canteen");
        scene->hideElement("canteen");
        return handled();
    }
    if (name == "fullCanteen" && isSet("CanteenPlaced") && isSet("CanteenFilled")) {
        setFlag("CanteenPlaced", false);
        Callbacks::Inventory_AddItem("fullCanteen");
        scene->hideElement("canteen");
        return handled();
    }
    // A press during a run must not start another. From x 100 two starts would move the handle to
    // 84, the first stop would bring it to 92, and the second would find WaterOn clear and leave
    // it there.
    if ((name == "pump" || name == "handle") && isSet("PumpFixed") && !isSet("WaterOn")) {
        turnOnWater();
        return handled();
    }
    return {};
}

std::optional<adventure::ItemUseAnswer> FarmPumpScript::onItemUse(adventure::Element& element,
                                                                  const adventure::HeldItem& item) {
    const std::string name = element.getName();
    if (name != "pump" && name != "handle" && name != "log") return adventure::ItemUseAnswer::nothing();
    if (item.id == "pumpHandle") {
        setFlag("PumpFixed", true);
        Callbacks::Inventory_RemoveItem("pumpHandle");
        scene->showElement("handle");
        Callbacks::Audio_PlaySound("barnHandleClick");
        return adventure::ItemUseAnswer::used();
    }
    if (item.id == "canteen" || item.id == "fullCanteen") {
        setFlag("CanteenPlaced", true);
        // Either kind of canteen is shown by the one canteen element, so the item's own id is what
        // leaves the inventory.
        Callbacks::Inventory_RemoveItem(item.id);
        scene->showElement("canteen");
        Callbacks::Audio_PlaySound("barnCanteenPlace");
        return adventure::ItemUseAnswer::used();
    }
    return adventure::ItemUseAnswer::nothing();
}

// One of the handle's creaks, chosen afresh each time.
void FarmPumpScript::playHandleSound() {
    const std::string sound = "barnHandleTurn" + std::to_string(randomInt(1, totalHandleSounds));
    Callbacks::Audio_PlaySound(sound);
}

void FarmPumpScript::moveHandle(float dx, float rotation) {
    auto handle = scene->getElement("handle");
    // dx is added to the present position while rotation replaces the old angle, so only the shift
    // depends on calls being paired. Without a handle or its visual nothing moves.
    if (!handle || !handle->getVisual()) return;
    auto visual = handle->getVisual();
    visual->setX(visual->x() + dx);
    visual->setRotation(rotation);
}

void FarmPumpScript::turnOnWater() {
    setFlag("WaterOn", true);
    scene->showElement("water");
    moveHandle(-kFarmHandleShift, kFarmHandleTurned);
    // The canteen counts as filled from the start of the run, so taking it while the water still
    // flows gives the full one. One placed during a run has to wait for the next turn.
    if (isSet("CanteenPlaced")) setFlag("CanteenFilled", true);
    playHandleSound();
    Callbacks::Audio_PlaySound("barnPourWater");
    Callbacks::Scene_NewTimer(kFarmWaterRunsMs, [this] { turnOffWater(false); });
}

// Only a running pump is stopped: the handle must not wander right on every leaving.
void FarmPumpScript::turnOffWater(bool quiet) {
    // Read before the flag is cleared, as it tells whether there is a shift to undo.
    const bool wasOn = isSet("WaterOn");
    setFlag("WaterOn", false);
    scene->hideElement("water");
    if (wasOn) moveHandle(kFarmHandleShift, 0);
    if (!quiet) playHandleSound();
}

}  // namespace game
