/*
 * Names the starting jar for each place, one defaultFlag call per flag.
 */
#include "game/town1/hotel/kitchenSpots.h"

#include "game/common/room.h"

namespace game {

void writeHotelKitchenSpotDefaults() {
    defaultFlag(kHotelCoffeeSpotFlag, "coffeeJar");
    defaultFlag(kHotelDecafSpotFlag, "decafCoffeeJar");
}

}  // namespace game
