/*
 * Sends a press on the door to the lock or to the inside, by the flag the dial lock sets once
 * solved.
 */
#include "game/town1/wagon/wagon.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

WagonScript::WagonScript() { Callbacks::Game_SetPreviousSceneName("outsideWagon"); }

adventure::PressResult WagonScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "door") return {};
    const char* next = isSet("WagonDoorUnlocked") ? "wagonInside" : "wagonDoor";
    Callbacks::Game_ChangeScene(next);
    return handled();
}

}  // namespace game
