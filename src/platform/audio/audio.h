#pragma once
// The engine's audio: numbered channels 1..kChannels, loaded sounds (decoded whole) and streams
// (decoded when played), plays with loops, fades and a duration limit, and a completion per play.
//
// Completions are always delivered from update(), which the frame loop calls once a frame: never
// from inside the call that stopped the play, never from the audio thread. Each play's completion
// is delivered exactly once, unless the engine goes away first.
//
// On the virtual clock the backend counts each play's position by the engine clock, so a sound ends
// in the frame its length says, every run. When there is no audio device every call answers quietly
// (no handle, no channel, false) after one debug line.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/files.h"

namespace platform {

// A loaded sound or stream. Zero is no handle; a disposed handle answers like no handle.
struct AudioHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const AudioHandle&) const = default;
};

struct AudioCompletion {
    int channel = 0;
    AudioHandle handle;
    // True when the play ran its course (its end after its loops, or its duration limit); false
    // when it was stopped, faded out, replaced on its channel or its handle was disposed.
    bool completed = false;
};

struct AudioPlayOptions {
    int channel = 0;         // 1..kChannels; 0: the first free channel outside the reserved
    int loops = 0;           // 0 plays once, -1 forever, n plays n extra times
    double fadeInMs = 0;     // the volume rises from 0 over this long
    double durationMs = -1;  // when >= 0, the play ends after this much playing time
    std::function<void(const AudioCompletion&)> onComplete;
};

// What `activeChannels` lists: a channel that plays or is paused.
struct AudioChannelState {
    int channel = 0;
    AudioHandle handle;
    std::string name;
    bool paused = false;
};

class Audio {
  public:
    static constexpr int kChannels = 32;
    virtual ~Audio() = default;

    // Whether there is a device to play on (it is opened on first need; false after a failure).
    virtual bool available() = 0;

    // `file` is resolved inside `base` (refused when it would leave it). `name` defaults to the
    // file's stem. No handle when the file is missing or cannot be decoded (with a debug line).
    virtual AudioHandle loadSound(const std::string& file, const std::string& name = {},
                                  BaseDir base = BaseDir::Resource) = 0;
    virtual AudioHandle loadStream(const std::string& file, const std::string& name = {},
                                   BaseDir base = BaseDir::Resource) = 0;
    // Stops every channel playing the handle (each completion false), then frees it.
    virtual void dispose(AudioHandle handle) = 0;
    virtual std::string name(AudioHandle handle) const = 0;          // "" for no handle
    virtual std::optional<double> duration(AudioHandle handle) = 0;  // milliseconds

    // The first `count` channels are never chosen automatically. Answers the count kept (0..32).
    virtual int reserveChannels(int count) = 0;
    virtual int reservedChannels() const = 0;
    // The lowest channel above the reserved that neither plays nor is paused; 0 when all are busy.
    virtual int findFreeChannel() const = 0;

    // Answers the channel used, or 0 when nothing plays (no handle, no device, no free channel, a
    // channel out of range). A given channel that is busy is stopped first.
    virtual int play(AudioHandle handle, AudioPlayOptions options = {}) = 0;

    // Each answers how many channels it changed.
    virtual int pause(int channel) = 0;
    virtual int pauseAll() = 0;
    virtual int resume(int channel) = 0;
    virtual int resumeAll() = 0;
    // With a delay, the channel stops that many milliseconds of engine time later.
    virtual int stop(int channel, double delayMs = 0) = 0;
    virtual int stopAll() = 0;
    // The volume falls to 0 over `ms` of playing time, then the channel stops.
    virtual int fadeOut(int channel, double ms) = 0;

    // Moves to `ms` from the start of the sound (clamped to its length), in the loop being played.
    virtual bool seek(int channel, double ms) = 0;
    virtual bool seek(AudioHandle handle, double ms) = 0;  // every channel playing it
    virtual int seekAll(double ms) = 0;
    virtual bool rewind(int channel) = 0;
    virtual bool rewind(AudioHandle handle) = 0;
    virtual int rewindAll() = 0;
    // Milliseconds from the start of the sound in the loop being played; nullopt when idle.
    virtual std::optional<double> position(int channel) const = 0;

    // Playing means active and not paused.
    virtual bool isPlaying(int channel) const = 0;
    virtual bool isPaused(int channel) const = 0;
    virtual bool isPlaying(AudioHandle handle) const = 0;
    virtual bool isPaused(AudioHandle handle) const = 0;
    virtual AudioHandle handleOn(int channel) const = 0;
    virtual std::vector<AudioChannelState> activeChannels() const = 0;

    // Volumes are clamped to 0..1.
    virtual void setVolume(int channel, double volume) = 0;
    virtual double volume(int channel) const = 0;
    virtual void setMasterVolume(double volume) = 0;
    virtual double masterVolume() const = 0;

    // Called by the frame loop: advances positions, ends what ran out, delivers completions.
    virtual void update() = 0;
};

}  // namespace platform
