/*
 * Ties three sliders to the sound, music and voice volumes: each starts from the current setting
 * and passes a moved value straight to the matching setter, so leaving the screen needs no saving
 * step here.
 */
#include "adventure/scenes/frontend/audio/scene.h"

#include "adventure/callbacks.h"
#include "adventure/scenes/frontend/common/widgets.h"

namespace adventure {

void AudioSettingsScript::onLoad() {
    // A volume nobody has set shows as full.
    frontend::addSlider(*scene, "sfx", Callbacks::Audio_GetSoundVolume().value_or(1),
                        [](double v) { Callbacks::Audio_SetSoundVolume(v); });
    frontend::addSlider(*scene, "bgm", Callbacks::Audio_GetMusicVolume().value_or(1),
                        [](double v) { Callbacks::Audio_SetMusicVolume(v); });
    frontend::addSlider(*scene, "vo", Callbacks::Audio_GetVoiceVolume().value_or(1),
                        [](double v) { Callbacks::Audio_SetVoiceVolume(v); });
}

}  // namespace adventure
