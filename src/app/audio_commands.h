#pragma once
// The scripted player's commands that listen to the engine's audio: whether a sound (by the name it
// was loaded under) is playing, and the playing channels as `dump` writes them.
#include <nlohmann/json.hpp>

#include "app/script.h"

namespace platform {
class Audio;
}

namespace app {

// expectPlaying SOUND, expectNotPlaying SOUND. They fail when the player runs without an engine.
void registerAudioCommands(ScriptPlayer& player);
// The channels that play or are paused: [{channel, sound, paused}], lowest channel first.
nlohmann::json dumpChannels(const platform::Audio& audio);

}  // namespace app
