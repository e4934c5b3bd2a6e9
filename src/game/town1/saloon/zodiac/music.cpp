/*
 * Works through two separate music areas, so the soundtrack can be stopped every frame while the
 * record plays on in its own.
 */
#include "game/town1/saloon/zodiac/music.h"

#include "adventure/callbacks.h"

namespace game {

using adventure::Callbacks;

void startZodiacMusic(bool restart) {
    Callbacks::Audio_StopMusicArea("soundtrack");
    Callbacks::Audio_PlayMusicArea("franc", {}, std::nullopt, restart);
}

void keepSoundtrackSilent() { Callbacks::Audio_StopMusicArea("soundtrack"); }

}  // namespace game
