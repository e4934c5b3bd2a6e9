#pragma once
// Audio on SDL2_mixer. The device opens on first need; without one every call answers quietly.
//
// Each of the mixer's channels plays a silent loop whose samples a Voice (the channel's effect)
// replaces with the play's own, so loops, seeks and fades follow a cursor of ours. The main thread
// keeps every play's position in sample frames, advanced by the engine clock and held by a pause.
// On the virtual clock that position alone decides when a sound ends, so a run repeats to the
// frame however fast the dummy driver's wall-clock thread mixes; in a window the voice running out
// of samples decides, as the listener hears it.
#include <array>
#include <memory>
#include <set>
#include <unordered_map>

#include "platform/audio/audio.h"

struct Mix_Chunk;

namespace platform {

class Clock;
class Voice;

class MixerAudio final : public Audio {
  public:
    MixerAudio(const Clock& clock, const Files& files);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool available() override { return open(); }
    AudioHandle loadSound(const std::string& file, const std::string& name, BaseDir base) override;
    AudioHandle loadStream(const std::string& file, const std::string& name, BaseDir base) override;
    void dispose(AudioHandle handle) override;
    std::string name(AudioHandle handle) const override;
    std::optional<double> duration(AudioHandle handle) override;

    int reserveChannels(int count) override;
    int reservedChannels() const override { return reserved_; }
    int findFreeChannel() const override;
    int play(AudioHandle handle, AudioPlayOptions options) override;

    int pause(int channel) override;
    int pauseAll() override;
    int resume(int channel) override;
    int resumeAll() override;
    int stop(int channel, double delayMs) override;
    int stopAll() override;
    int fadeOut(int channel, double ms) override;

    bool seek(int channel, double ms) override;
    bool seek(AudioHandle handle, double ms) override;
    int seekAll(double ms) override;
    bool rewind(int channel) override { return seek(channel, 0); }
    bool rewind(AudioHandle handle) override { return seek(handle, 0); }
    int rewindAll() override { return seekAll(0); }
    std::optional<double> position(int channel) const override;

    bool isPlaying(int channel) const override;
    bool isPaused(int channel) const override;
    bool isPlaying(AudioHandle handle) const override;
    bool isPaused(AudioHandle handle) const override;
    AudioHandle handleOn(int channel) const override;
    std::vector<AudioChannelState> activeChannels() const override;

    void setVolume(int channel, double volume) override;
    double volume(int channel) const override;
    void setMasterVolume(double volume) override;
    double masterVolume() const override { return master_; }

    void update() override;

  private:
    using Chunk = std::shared_ptr<Mix_Chunk>;
    struct Source {
        std::string name;
        std::filesystem::path path;
        bool stream = false;
        Chunk chunk;                       // a sound's samples, decoded at load
        std::weak_ptr<Mix_Chunk> decoded;  // a stream's, while any play holds them
        double durationMs = 0;
    };
    struct Play;
    struct Pending {
        AudioCompletion event;
        std::function<void(const AudioCompletion&)> onComplete;
    };

    bool open();
    void close();
    void report(const std::string& key, const std::string& line);
    AudioHandle load(const std::string& file, const std::string& name, BaseDir base, bool stream);
    Chunk samplesFor(Source& source);
    Play* active(int channel) const;
    void advance(Play& play, double now) const;
    void end(int channel, bool completed);
    int64_t framesFor(double ms) const;
    double msFor(int64_t frames) const;

    const Clock& clock_;
    const Files& files_;
    enum class State { Closed, Open, Failed } state_ = State::Closed;
    int frequency_ = 44100, frameBytes_ = 4;
    Mix_Chunk* silence_ = nullptr;
    std::vector<uint8_t> silentSamples_;
    std::unordered_map<uint64_t, Source> sources_;
    uint64_t nextHandle_ = 1, nextPlay_ = 1;
    std::array<std::unique_ptr<Play>, kChannels> channels_;
    std::array<double, kChannels> volumes_;
    double master_ = 1;
    int reserved_ = 0;
    std::vector<Pending> pending_;
    std::set<std::string> reported_;
};

}  // namespace platform
