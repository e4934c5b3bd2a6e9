/*
 * Opens with the door's sound and the waiter's greeting, then hands over a cup when the coffee is
 * pressed. Which cup it is depends on the jar that the coffee spot's flag names at that moment.
 */
#include "game/town1/hotel/bedroomDoor.h"

#include <map>
#include <string>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "game/common/room.h"
#include "game/town1/hotel/kitchenSpots.h"

namespace game {

using adventure::Callbacks;

HotelBedroomDoorScript::HotelBedroomDoorScript() { Callbacks::Game_SetPreviousSceneName("hotelBedroom"); }

void HotelBedroomDoorScript::onLoad() { Callbacks::Audio_PlaySound("hotelDoorOpen"); }

void HotelBedroomDoorScript::onActivate() { say("Speech_Walt_Hello", 3000, "walt"); }

adventure::PressResult HotelBedroomDoorScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "coffee") return {};
    static const std::map<std::string, const char*> kCupOfJar = {
        {"coffeeJar", "coffee"}, {"decafCoffeeJar", "decafCoffee"}, {"druggedCoffeeJar", "druggedCoffee"}};
    writeHotelKitchenSpotDefaults();
    const json jar = getFlag(kHotelCoffeeSpotFlag);
    // Only a name found in the map gives a cup: druggedCoffeeJar gives druggedCoffee, while an
    // empty spot adds nothing to the inventory.
    if (jar.is_string())
        if (auto cup = kCupOfJar.find(jar.get<std::string>()); cup != kCupOfJar.end())
            Callbacks::Inventory_AddItem(cup->second);
    element.hide();
    return handled();
}

}  // namespace game
