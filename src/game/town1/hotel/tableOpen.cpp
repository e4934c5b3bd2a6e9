/*
 * Plays the opening sound on load and hides the key once guitarKey3 has ever been picked up, so
 * the box offers it only once.
 */
#include "game/town1/hotel/tableOpen.h"

#include "adventure/callbacks.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

HotelTableOpenScript::HotelTableOpenScript() { Callbacks::Game_SetPreviousSceneName("hotel"); }

void HotelTableOpenScript::onLoad() {
    Callbacks::Audio_PlaySound("shopBoxOpen");
    if (everPickedUp("guitarKey3")) scene->hideElement("key");
}

}  // namespace game
