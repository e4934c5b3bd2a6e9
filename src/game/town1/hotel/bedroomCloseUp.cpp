/*
 * Names the scene to go back to when made and, if it was given a sound, plays it as the close-up
 * loads.
 */
#include "game/town1/hotel/bedroomCloseUp.h"

#include "adventure/callbacks.h"

namespace game {

using adventure::Callbacks;

HotelBedroomCloseUpScript::HotelBedroomCloseUpScript(const std::string& previousScene,
                                                     std::string soundAtLoad)
    : sound_(std::move(soundAtLoad)) {
    Callbacks::Game_SetPreviousSceneName(previousScene);
}

void HotelBedroomCloseUpScript::onLoad() {
    if (!sound_.empty()) Callbacks::Audio_PlaySound(sound_);
}

}  // namespace game
