#pragma once
// What the player wears, for the whole game: seven outfits of which at most one is worn (each a
// flag holding 1 or 0; an unset suit flag is the suit the player starts in) and the wig, worn over
// any of them once it is put on. A change writes the flags at once and, half a second later, plays
// the changing interstitial, which ends in the changing room's mirror.
#include <string>

#include "adventure/sceneScript.h"

namespace game {

// The flags of the seven exclusive outfits.
inline constexpr const char* kWearingSuit = "WearingSuit";
inline constexpr const char* kWearingCoat = "WearingCoat";
inline constexpr const char* kWearingDuster = "WearingDuster";
inline constexpr const char* kWearingTshirt = "WearingTshirt";
inline constexpr const char* kWearingTankTop = "WearingTankTop";
inline constexpr const char* kWearingBearSuit = "WearingBearSuit";
inline constexpr const char* kWearingMerchTshirt = "WearingMerchTshirt";
inline constexpr const char* kWearingWig = "WearingWig";

// A room that reads the outfits first makes the starting suit explicit (1 while unset).
void settleStartingSuit();
// Writes 1 into that outfit's flag and 0 into the six others; nullptr wears none of them.
void wearOutfit(const char* outfitFlag);
void putOnWig();
// The wearable items dropped on a mirror: an item worn already is refused by a line; an item that
// is no clothing is taken without a word.
adventure::ItemUseAnswer dressInItem(const std::string& itemId);

}  // namespace game
