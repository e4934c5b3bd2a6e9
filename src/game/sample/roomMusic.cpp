/*
 * Starts and stops a track by name; nothing is remembered here, so the caller must give both calls
 * the same name.
 */
#include "game/sample/roomMusic.h"

#include "adventure/callbacks.h"

namespace game {

namespace {
constexpr double kFadeInMs = 800;
}

void startRoomMusic(const std::string& name) {
    adventure::AudioOptions options;
    options.loops = -1;
    options.fadeInMs = kFadeInMs;
    adventure::Callbacks::Audio_PlayMusic(name, options);
}

void stopRoomMusic(const std::string& name) { adventure::Callbacks::Audio_Stop(name); }

}  // namespace game
