#include "game/town1/hotel/kitchenSpots.h"

#include "game/common/room.h"

namespace game {

void writeKitchenSpotDefaults() {
    defaultFlag(kCoffeeSpotFlag, "coffeeJar");
    defaultFlag(kDecafSpotFlag, "decafCoffeeJar");
}

}  // namespace game
