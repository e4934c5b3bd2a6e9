#pragma once
// What a play of a named sound is given and what it answers, and the target of the channel
// operations: a sound name (the channel of its latest play), a channel number, or a loaded handle.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "platform/audio/audio.h"

namespace adventure {

struct AudioOptions {
    // For music and voice: the channel to use, even a busy one. Sounds always take a free channel.
    std::optional<int> channel;
    // This play's level; without one, the group's.
    std::optional<double> volume;
    // Hears the engine's completion: `completed` is false when the play was stopped.
    std::function<void(const platform::AudioCompletion&)> onComplete;
    // Passed on to the engine unchanged.
    int loops = 0;  // -1 forever
    double fadeInMs = 0;
    double durationMs = -1;
};

// Channel 0 when nothing plays; no handle when the name is unknown or its file cannot be read.
struct AudioPlay {
    int channel = 0;
    platform::AudioHandle handle;
    explicit operator bool() const { return channel != 0; }
};

struct AudioTarget {
    std::variant<std::string, int, platform::AudioHandle> value;
    AudioTarget(std::string name) : value(std::move(name)) {}     // NOLINT: a name reads as a target
    AudioTarget(const char* name) : value(std::string(name)) {}   // NOLINT
    AudioTarget(int channel) : value(channel) {}                  // NOLINT
    AudioTarget(platform::AudioHandle handle) : value(handle) {}  // NOLINT
};

}  // namespace adventure
