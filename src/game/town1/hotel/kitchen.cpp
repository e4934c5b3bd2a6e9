/*
 * Keeps the two places on the counter in step with flags that name the jar standing on each, where
 * an empty string means an empty place. Loading fills in the starting jars, hides the jar elements
 * and then puts back those the flags name. A press moves a jar from its place into the inventory,
 * and using a held jar on an empty place does the reverse, so flag, element and inventory have to
 * change together.
 */
#include "game/town1/hotel/kitchen.h"

#include <array>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "game/common/room.h"
#include "game/town1/hotel/kitchenSpots.h"

namespace game {

using adventure::Callbacks;

namespace {

struct HotelJarSpot {
    const char* flag;
    const char* hotspot;
};
constexpr std::array<HotelJarSpot, 2> kHotelJarSpots = {{
    {kHotelCoffeeSpotFlag, "coffeeJarHotspot"},
    {kHotelDecafSpotFlag, "decafCoffeeJarHotspot"},
}};
constexpr std::array<const char*, 3> kHotelJars = {"coffeeJar", "decafCoffeeJar", "druggedCoffeeJar"};

bool isHotelKitchenJar(const std::string& id) {
    for (const char* jar : kHotelJars)
        if (id == jar) return true;
    return false;
}

const HotelJarSpot* hotelSpotOfHotspot(const std::string& name) {
    for (const auto& spot : kHotelJarSpots)
        if (name == spot.hotspot) return &spot;
    return nullptr;
}

// A flag that holds no string reads as an empty place, so callers need only test for an empty
// result.
std::string hotelJarOn(const HotelJarSpot& spot) {
    const json value = getFlag(spot.flag);
    return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

HotelKitchenScript::HotelKitchenScript() { Callbacks::Game_SetPreviousSceneName("hotel"); }

void HotelKitchenScript::onLoad() {
    // Has to come before the flags are read below, or a first visit would find no jar on either
    // place.
    writeHotelKitchenSpotDefaults();
    // A jar on no spot is not in the kitchen: it is held, or it never came here. Hidden, it takes
    // no press, so an empty place on the counter never hands out a jar.
    for (const char* jar : kHotelJars) {
        if (auto element = scene->getElement(jar)) {
            if (element->getVisual()) element->getVisual()->setAlpha(0.01f);
            element->hide();
        }
    }
    for (const auto& spot : kHotelJarSpots) {
        const std::string jar = hotelJarOn(spot);
        if (!jar.empty()) placeJar(jar, spot.hotspot);
    }
    scene->hideElement("tokenMachineUsed");
    if (isSet("HotelTokenInserted")) scene->showElement("tokenMachineUsed");
}

// The jar takes over the position of the hotspot's visual. If the hotspot has none, the jar is
// shown where it already lies; if the jar itself has none, nothing is changed.
void HotelKitchenScript::placeJar(const std::string& jar, const std::string& hotspot) {
    auto element = scene->getElement(jar);
    auto spot = scene->getElement(hotspot);
    if (!element || !element->getVisual()) return;
    if (spot && spot->getVisual())
        element->getVisual()->setPosition(spot->getVisual()->x(), spot->getVisual()->y());
    element->show();
    // onLoad left the jar at alpha 0.01, so showing it is not enough to make it visible.
    element->getVisual()->setAlpha(1);
}

// The place is found by the jar's name, so a press on the jar and a press on the hotspot under it
// can both end here.
void HotelKitchenScript::takeJar(const std::string& jar) {
    Callbacks::Inventory_AddItem(jar);
    scene->hideElement(jar);
    for (const auto& spot : kHotelJarSpots) {
        if (hotelJarOn(spot) == jar) {
            setFlag(spot.flag, "");
            break;
        }
    }
}

adventure::PressResult HotelKitchenScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (isHotelKitchenJar(name)) {
        takeJar(name);
        return handled();
    }
    if (const HotelJarSpot* spot = hotelSpotOfHotspot(name)) {
        const std::string jar = hotelJarOn(*spot);
        if (!jar.empty()) takeJar(jar);
        return handled();
    }
    return {};
}

std::optional<adventure::ItemUseAnswer> HotelKitchenScript::onItemUse(adventure::Element& element,
                                                                      const adventure::HeldItem& item) {
    const HotelJarSpot* spot = hotelSpotOfHotspot(element.getName());
    // An occupied place refuses the drop, since writing its flag would lose track of the jar
    // already there.
    if (!spot || !isHotelKitchenJar(item.id) || !hotelJarOn(*spot).empty())
        return adventure::ItemUseAnswer::nothing();
    setFlag(spot->flag, item.id);
    placeJar(item.id, spot->hotspot);
    Callbacks::Inventory_RemoveItem(item.id);
    // The decaf place has no say in this flag. On the coffee place the drugged jar sets it to
    // true, and either of the other two sets it to false.
    if (std::string(spot->flag) == kHotelCoffeeSpotFlag)
        setFlag("HotelCoffeeReplaced", item.id == "druggedCoffeeJar");
    return adventure::ItemUseAnswer::used();
}

}  // namespace game
