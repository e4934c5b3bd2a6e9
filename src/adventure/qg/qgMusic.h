#pragma once
// A list of music tracks with a volume of its own, played on a set of the engine's channels
// directly, outside the audio manager's groups and the music areas: for code that wants a simple
// soundtrack of its own. A track that reaches its end makes the next one play, in list order or
// at random (from the engine's seeded random source, so a seeded run repeats).
//
// A playlist must not outlive the runtime it plays on; destroying it stops its channels and frees
// its streams.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/files.h"

namespace platform {
class Runtime;
}

namespace adventure {

struct PlaylistTrack {
    std::string path;
    platform::BaseDir baseDirectory = platform::BaseDir::Resource;
    std::string name;
    // The stream, loaded at the track's first play; no handle before, or when it cannot be loaded.
    platform::AudioHandle handle;
    bool unreadable = false;  // tried once and failed: not tried again
};

// Hears how a play ended; answering true keeps the playlist on that track (no move on).
using PlaylistOnComplete = std::function<bool(const platform::AudioCompletion&)>;
struct PlaylistPlayOptions {
    int channel = 0;  // 0: the playlist's first free channel
    PlaylistOnComplete onComplete;
};

class QGMusic {
  public:
    using OnComplete = PlaylistOnComplete;
    using PlayOptions = PlaylistPlayOptions;
    static constexpr double kDefaultFadeMs = 500;

    // `channels` are the engine channels the playlist may use; without any, the engine's own choice.
    explicit QGMusic(platform::Runtime& runtime, std::vector<int> channels = {});
    ~QGMusic();
    QGMusic(const QGMusic&) = delete;
    QGMusic& operator=(const QGMusic&) = delete;

    // Appends a track; the first becomes current. While random is set every add makes a track
    // drawn at random current. Answers the number of tracks and the name.
    std::pair<size_t, std::string> add(const std::string& path, const std::string& name,
                                       platform::BaseDir baseDirectory = platform::BaseDir::Resource);
    // The first track of that name, else the current one; it does not become current. Nothing
    // while disabled or without a name.
    void play(const std::string& name, PlayOptions options = {});
    // Moves to the next track (a random other one while random is set) and plays it with
    // `onComplete` as its only option. After the last: the first while looping or random,
    // otherwise the list has ended and nothing plays.
    void next(OnComplete onComplete = {});

    // A channel of 0 means every channel on which one of the playlist's tracks is playing.
    void pause(int channel = 0);
    void stop(int channel = 0);  // rewound, then stopped
    // Fades to silence over `ms`; then the channel is rewound and stopped, the playlist's
    // channels are back at its volume, and `onDone` runs.
    void fadeOut(std::optional<double> ms = {}, std::function<void()> onDone = {}, int channel = 0);

    void setVolume(double level);  // 0..1, set on every channel of the playlist at once
    double getVolume() const { return volume_; }
    // Stops the playlist's channels, frees the streams it loaded and forgets every track.
    void destroy();

    void setRandom(bool on) { random_ = on; }
    bool isRandom() const { return random_; }
    void setLoop(bool on) { loop_ = on; }
    bool isLooping() const { return loop_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    const std::vector<PlaylistTrack>& tracks() const { return tracks_; }
    // From 1; none before the first track is added.
    std::optional<size_t> currentIndex() const { return current_; }
    const PlaylistTrack* currentTrack() const { return current_ ? &tracks_[*current_ - 1] : nullptr; }

  private:
    void playTrack(size_t index, PlayOptions options);
    int freeChannel() const;
    // The given channel, or every channel that plays one of the tracks.
    std::vector<int> channelsFor(int channel) const;
    std::vector<int> ownChannels() const;
    size_t draw(size_t n);

    platform::Runtime& runtime_;
    platform::Audio& audio_;
    std::vector<int> channels_;
    std::vector<PlaylistTrack> tracks_;
    std::optional<size_t> current_;
    bool random_ = false, loop_ = true, enabled_ = true;
    double volume_ = 1;
    // Completions and fade timers may arrive after the playlist is gone; they check this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace adventure
