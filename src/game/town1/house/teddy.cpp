/*
 * Cuts the teddy open with the knife, by one of two paths: the item dropped on it, or a swipe
 * across it while the knife is selected. Both end in cutBear, which records the cut in the
 * HouseTeddyCut flag, and onLoad rebuilds the cut look from that flag on a later visit. A finished
 * swipe also leaves a mark that makes the next press count as handled.
 */
#include "game/town1/house/teddy.h"

#include <cmath>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"

namespace game {
namespace {

using adventure::Callbacks;

constexpr const char* kDeadTeddy = "Description_House_DeadTeddy";

// The selection may come as a bare id or as an object with an "id"; other values, null included,
// mean no knife.
bool knifeSelected() {
    const json selected = Callbacks::Inventory_GetCurrentlySelectedItem();
    if (selected.is_string()) return selected.get<std::string>() == "knife";
    return selected.is_object() && selected.value("id", std::string()) == "knife";
}

}  // namespace

HouseTeddyScript::HouseTeddyScript() { Callbacks::Game_SetPreviousSceneName("houseKidsRoom"); }

void HouseTeddyScript::showCut() {
    scene->showElement("cut");
    scene->showElement("sad");
    for (const char* name : {"teddy", "cut"})
        for (auto& e : scene->getElements(name)) e->setField("speech", kDeadTeddy);
}

void HouseTeddyScript::onLoad() {
    for (const char* name : {"cut", "cutGold", "sad"}) scene->hideElement(name);
    if (!isSet("HouseTeddyCut")) return;
    showCut();
    // The gold comes back on later visits until it has been picked up.
    if (!everPickedUp("gold")) scene->showElement("cutGold");
}

void HouseTeddyScript::cutBear() {
    setFlag("HouseTeddyCut", true);
    showCut();
    scene->showElement("cutGold");
    Callbacks::Audio_PlaySound("houseTeddySlice");
    Callbacks::Inventory_RemoveItem("knife");
}

std::optional<adventure::ItemUseAnswer> HouseTeddyScript::onItemUse(adventure::Element& element,
                                                                    const adventure::HeldItem& item) {
    if (item.id != "knife" || element.getName() != "teddy") return adventure::ItemUseAnswer::nothing();
    // cutBear shows the gold whatever has happened to it since, so a second cut has to stop here.
    if (isSet("HouseTeddyCut")) {
        say(kDeadTeddy, 3000);
        return adventure::ItemUseAnswer::nothing();
    }
    cutBear();
    return adventure::ItemUseAnswer::used();
}

void HouseTeddyScript::onElementTouch(adventure::Element& element, const platform::TouchEvent& event) {
    if (element.getName() != "teddy" || !knifeSelected()) return;
    if (event.phase == "began") {
        swiping_ = true;
        knifePosition = {event.x, event.y};
        return;
    }
    if (!swiping_ || (event.phase != "ended" && event.phase != "cancelled")) return;
    swiping_ = false;
    // Set before the distance is tested, so a swipe too short to cut swallows its press as well.
    swipeEnded_ = true;
    if (isSet("HouseTeddyCut")) return say(kDeadTeddy, 3000);
    // The straight line from start to end counts, not the path between: 42 across and 56 down
    // makes exactly 70 and cuts.
    if (std::hypot(event.x - knifePosition.x, event.y - knifePosition.y) >= requiredCutDistance) cutBear();
}

adventure::PressResult HouseTeddyScript::onElementPress(adventure::Element&) {
    if (!swipeEnded_) return {};
    swipeEnded_ = false;
    return handled();
}

}  // namespace game
