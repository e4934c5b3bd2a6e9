#pragma once
// The kitchen's two jar spots, which the bedroom's phone and door read as well: each room that
// reads them first writes the same starting jars, so every reader sees one kitchen.
namespace game {

inline constexpr const char* kHotelCoffeeSpotFlag = "HotelKitchenJarInCoffeeSpot";
inline constexpr const char* kHotelDecafSpotFlag = "HotelKitchenJarInDecafCoffeeSpot";

// "coffeeJar" on the coffee spot and "decafCoffeeJar" on the decaf spot where a spot was never
// written; an empty spot ("") stays empty.
void writeHotelKitchenSpotDefaults();

}  // namespace game
