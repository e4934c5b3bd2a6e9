#include "game/traveling/traveling.h"

#include "adventure/callbacks.h"
#include "game/common/room.h"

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

void TravelingScript::arrive() {
    if (getFlag("TravelingToTown1") == true)
        Callbacks::Game_ChangeScene("outsideWagon");
    else if (getFlag("TravelingToTown2") == true)
        Callbacks::Game_ChangeScene("town2Outside");
    Callbacks::Hud_Show();
}

}  // namespace game
