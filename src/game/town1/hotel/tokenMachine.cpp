/*
 * Turns a token into a key over one second. Using the token takes it from the inventory, marks the
 * turn as pending and starts a timer; finishInsertion then swaps the balls, sets
 * HotelTokenInserted and shows the key. On later loads that flag decides which ball shows, and the
 * key appears with the second ball until guitarKey1 has been picked up.
 */
#include "game/town1/hotel/tokenMachine.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {
constexpr double kHotelTokenTurnMs = 1000;
}

HotelTokenMachineScript::HotelTokenMachineScript() { Callbacks::Game_SetPreviousSceneName("hotelKitchen"); }

void HotelTokenMachineScript::onLoad() {
    scene->hideElement("ball1");
    scene->hideElement("ball2");
    scene->hideElement("key");
    if (isSet("HotelTokenInserted")) {
        scene->showElement("ball2");
        if (!everPickedUp("guitarKey1")) scene->showElement("key");
    } else {
        scene->showElement("ball1");
    }
}

// Leaving in the second after the token went in would otherwise lose the token for nothing: the
// machine turns over anyway, and the key waits in it for the next visit.
void HotelTokenMachineScript::onPreDestroy() {
    if (tokenPending_) setFlag("HotelTokenInserted", true);
    tokenPending_ = false;
}

void HotelTokenMachineScript::finishInsertion() {
    tokenPending_ = false;
    scene->hideElement("ball1");
    scene->showElement("ball2");
    setFlag("HotelTokenInserted", true);
    scene->showElement("key");
    Callbacks::Audio_PlaySound("hotelTokenOpen");
}

std::optional<adventure::ItemUseAnswer> HotelTokenMachineScript::onItemUse(adventure::Element& element,
                                                                           const adventure::HeldItem& item) {
    if (element.getName() != "tokenMachine" || item.id != "token") return adventure::ItemUseAnswer::nothing();
    Callbacks::Inventory_RemoveItem("token");
    Callbacks::Audio_PlaySound("hotelTokenInsert");
    // The token has already left the inventory, so until the timer fires this mark is the only
    // record of it, and onPreDestroy relies on it.
    tokenPending_ = true;
    // The callback holds a pointer to this script, so the timer must not outlive it.
    Callbacks::Scene_NewTimer(kHotelTokenTurnMs, [this] { finishInsertion(); });
    return adventure::ItemUseAnswer::used();
}

}  // namespace game
