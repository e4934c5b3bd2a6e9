/*
 * Changes clothes by writing flags and then starting the delayed trip behind the curtain; the rail
 * and both mirror scenes come through here. An outfit rewrites the whole exclusive group, while
 * the wig has a path of its own and leaves that group alone.
 */
#include "game/town2/changingRoom/outfits.h"

#include <utility>

#include "adventure/callbacks.h"
#include "game/common/room.h"

namespace game {
namespace {

using adventure::Callbacks;

// The wig must stay out of this list, or each change of outfit would take it off.
constexpr const char* kOutfitFlags[] = {kWearingSuit,    kWearingCoat,     kWearingDuster,     kWearingTshirt,
                                        kWearingTankTop, kWearingBearSuit, kWearingMerchTshirt};
constexpr double kOutfitChangeDelayMs = 500;

// A scene timer: leaving the room before it fires keeps the new clothes and skips the curtain.
void goBehindTheCurtain() {
    Callbacks::Scene_NewTimer(kOutfitChangeDelayMs, [] { Callbacks::Game_ChangeScene("changing"); });
}

}  // namespace

void settleStartingSuit() { defaultFlag(kWearingSuit, 1); }

void wearOutfit(const char* outfitFlag) {
    // The names are compared as text, not as pointers; with nullptr the test fails for each flag
    // and all seven become 0.
    for (const char* flag : kOutfitFlags)
        setFlag(flag, outfitFlag && std::string(flag) == outfitFlag ? 1 : 0);
    goBehindTheCurtain();
}

void putOnWig() {
    setFlag(kWearingWig, 1);
    goBehindTheCurtain();
}

adventure::ItemUseAnswer dressInItem(const std::string& itemId) {
    static const std::pair<const char*, const char*> kWearables[] = {{"bearSuit", kWearingBearSuit},
                                                                     {"duster", kWearingDuster},
                                                                     {"merchTShirt", kWearingMerchTshirt},
                                                                     {"wig", kWearingWig}};
    for (const auto& [item, flag] : kWearables) {
        if (itemId != item) continue;
        // A piece already worn writes no flag and skips the curtain, yet the item still counts as
        // used.
        if (isOne(flag))
            Callbacks::Scene_NewTimer(kOutfitChangeDelayMs,
                                      [] { say("Speech_Player_AlreadyDressed", 2000); });
        else if (std::string(flag) == kWearingWig)
            putOnWig();
        else
            wearOutfit(flag);
        return adventure::ItemUseAnswer::used();
    }
    return adventure::ItemUseAnswer::nothing();
}

}  // namespace game
