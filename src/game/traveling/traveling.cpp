#include "game/traveling/traveling.h"

#include "adventure/callbacks.h"
#include "game/common/room.h"
#include "platform/core/files.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kFirstTripMs = 6000, kLaterTripMs = 1000;

}  // namespace

TravelingScript::TravelingScript() {
    Callbacks::Game_IsInFrontEnd(true);
    Callbacks::Game_SetPreviousSceneName(nullptr);
}

void TravelingScript::onLoad() {
    Callbacks::Inventory_Close();
    Callbacks::Hud_Hide();
}

// The flag is written as the trip starts, not on arrival: a first trip cut short by leaving the
// game still counts, and the long wait never comes twice.
void TravelingScript::onActivate() {
    const bool firstTrip = !isSet("haveTravelled");
    setFlag("haveTravelled", true);
    if (firstTrip) Callbacks::Audio_PlaySound("travelling");
    Callbacks::Scene_NewTimer(firstTrip ? kFirstTripMs : kLaterTripMs, [] { arrive(); });
}

// A trip that names neither town (a save whose travel flags were lost) would leave the player on
// the road for good, without a HUD or a way back: it ends where the game's story starts instead.
void TravelingScript::arrive() {
    if (getFlag("TravelingToTown1") == true) {
        Callbacks::Game_ChangeScene("outsideWagon");
    } else if (getFlag("TravelingToTown2") == true) {
        Callbacks::Game_ChangeScene("town2Outside");
    } else {
        platform::debugLog("traveling: neither travel flag is set; the trip ends in the first town");
        Callbacks::Game_ChangeScene("outsideWagon");
    }
    Callbacks::Hud_Show();
}

}  // namespace game
