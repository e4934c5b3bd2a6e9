// The groups' levels: flags of the current slot, applied to every channel of the group, announced,
// and restored when a slot is loaded or reset.
#include <algorithm>
#include <cmath>

#include "adventure/adventureEvent.h"
#include "adventure/game.h"
#include "adventure/managers/audio/core.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

namespace {

constexpr double kFallbackVolume = 0.5;

std::string volumeFlag(const std::string& group) { return "audio-volume-" + group; }

std::optional<double> numberIn(const json& value) {
    if (!value.is_number()) return std::nullopt;
    double v = value.get<double>();
    return std::isfinite(v) ? std::optional(v) : std::nullopt;
}

}  // namespace

std::optional<double> Audio::volume(const std::string& group) const {
    if (auto stored = numberIn(game_.getFlag(volumeFlag(group)))) return stored;
    return numberIn(Utils::member(defaultVolumes_, group));
}

void Audio::setVolume(const std::string& group, double level) {
    if (!std::isfinite(level)) return;
    level = std::clamp(level, 0.0, 1.0);
    for (int c : channelsOf(group)) audio_.setVolume(c, level);
    announce(game_.events(), "audio", "volumeSet", {{"channelGroup", group}, {"level", level}});
    game_.setFlag(volumeFlag(group), level);
}

void Audio::restoreVolumes(bool ignoreFlags) {
    for (const char* group : {ChannelGroup::Sound, ChannelGroup::Music, ChannelGroup::Voice}) {
        std::optional<double> level =
            ignoreFlags ? numberIn(Utils::member(defaultVolumes_, group)) : volume(group);
        setVolume(group, level.value_or(kFallbackVolume));
    }
}

void Audio::reduceMusicVolumeByFactor(double factor) {
    // Without a level to reduce there is nothing to keep or lower.
    std::optional<double> current = volume(ChannelGroup::Music);
    if (!current) return;
    game_.setFlag("music-originalVolume", *current);
    setVolume(ChannelGroup::Music, *current * factor);
}

void Audio::resetMusicVolumeToNormal() {
    setVolume(ChannelGroup::Music, numberIn(game_.getFlag("music-originalVolume")).value_or(1.0));
}

}  // namespace adventure
