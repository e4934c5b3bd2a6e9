#include "game/town1/street/wagonFront.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/utils.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kTravelLineMs = 3000;
constexpr const char* kTravelScene = "traveling";

bool wagonFrontHolds(const std::string& item) {
    return adventure::Utils::truthy(Callbacks::Inventory_HasItem(item));
}

// The travel flags first, then the change of scene, so the interstitial knows where the trip ends.
void setOffForTown2() {
    setFlag("TravelingToTown1", false);
    setFlag("TravelingToTown2", true);
    Callbacks::Game_ChangeScene(kTravelScene);
}

}  // namespace

OutsideWagonScript::OutsideWagonScript() { Callbacks::Game_SetPreviousSceneName("outsideSaloon"); }

adventure::PressResult OutsideWagonScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "town2") return {};
    const bool water = wagonFrontHolds("fullCanteen");
    if (wagonFrontHolds("mule")) {
        if (!water) return handled("Speech_Player_WaterNeededForTravel", kTravelLineMs);
        setOffForTown2();
        return handled();
    }
    return handled(water ? "Speech_Player_MuleNeededForTravelGotWater" : "Speech_Player_MuleNeededForTravel",
                   kTravelLineMs);
}

std::optional<adventure::ItemUseAnswer> OutsideWagonScript::onItemUse(adventure::Element& element,
                                                                      const adventure::HeldItem& item) {
    // No answer at all: whatever is dropped counts as used, and no refusal line follows.
    const auto quietly = std::optional<adventure::ItemUseAnswer>{adventure::ItemUseAnswer::nothing()};
    if (element.getName() != "town2") return quietly;
    // The mule wants the water and the water wants the mule; the empty canteen wants filling.
    std::string missing;
    if (item.id == "mule")
        missing = wagonFrontHolds("fullCanteen") ? "" : "Speech_Player_WaterNeededForTravel";
    else if (item.id == "fullCanteen")
        missing = wagonFrontHolds("mule") ? "" : "Speech_Player_MuleNeededForTravelGotWater";
    else if (item.id == "canteen")
        missing = "Speech_Player_WaterNeededForTravel";
    else
        return quietly;
    if (!missing.empty()) {
        say(missing, kTravelLineMs);
        return quietly;
    }
    setOffForTown2();
    return quietly;
}

}  // namespace game
