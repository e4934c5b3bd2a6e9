/*
 * Makes the saloon the way back and, on load, swaps the franc music area for the soundtrack.
 */
#include "game/town1/saloon/hallway.h"

#include "adventure/callbacks.h"

namespace game {

using adventure::Callbacks;

SaloonHallwayScript::SaloonHallwayScript() { Callbacks::Game_SetPreviousSceneName("saloon"); }

void SaloonHallwayScript::onLoad() {
    Callbacks::Audio_StopMusicArea("franc");
    Callbacks::Audio_PlayMusicArea("soundtrack");
}

}  // namespace game
