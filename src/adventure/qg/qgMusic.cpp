/*
 * Plays a list of tracks on the engine's channels and moves it on by itself: playTrack hands the
 * engine a completion handler, which calls next when a track has run to its end. Positions count
 * from 1, and current_ is empty while the list is. A stream is loaded at its track's first play
 * and kept until destroy frees it. The completion and fade handlers hold a weak reference to
 * alive_, so one that arrives after the object is gone does nothing.
 */
#include "adventure/qg/qgMusic.h"

#include <algorithm>

#include "platform/app/runtime.h"

namespace adventure {

QGMusic::QGMusic(platform::Runtime& runtime, std::vector<int> channels)
    : runtime_(runtime), audio_(runtime.audio()), channels_(std::move(channels)) {}

QGMusic::~QGMusic() { destroy(); }

size_t QGMusic::draw(size_t n) {
    return static_cast<size_t>(runtime_.system().random().between(1, static_cast<int64_t>(n)));
}

std::pair<size_t, std::string> QGMusic::add(const std::string& path, const std::string& name,
                                            platform::BaseDir baseDirectory) {
    tracks_.push_back({path, baseDirectory, name, {}, false});
    if (!current_) current_ = 1;
    // The current position follows the drawn track, so the next move on starts from the track
    // that is current rather than from one left behind.
    if (random_) current_ = draw(tracks_.size());
    return {tracks_.size(), name};
}

void QGMusic::play(const std::string& name, PlayOptions options) {
    if (!enabled_ || name.empty() || !current_) return;
    auto it =
        std::find_if(tracks_.begin(), tracks_.end(), [&](const PlaylistTrack& t) { return t.name == name; });
    // current_ stays as it was, so when the named track ends the list goes on from there: with
    // current_ at 1, playing track 3 by name leads on to track 2 in list order.
    playTrack(it != tracks_.end() ? static_cast<size_t>(it - tracks_.begin()) + 1 : *current_,
              std::move(options));
}

void QGMusic::playTrack(size_t index, PlayOptions options) {
    if (!enabled_) return;
    PlaylistTrack& track = tracks_[index - 1];
    // A result of 0 leaves the choice to the engine, so the volume has to wait until play has
    // answered the channel it used.
    int channel = options.channel != 0 ? options.channel : freeChannel();
    if (channel != 0) audio_.setVolume(channel, volume_);
    if (!track.handle && !track.unreadable) {
        track.handle = audio_.loadStream(track.path, track.name, track.baseDirectory);
        track.unreadable = !track.handle;
    }
    if (!track.handle) return;

    platform::AudioPlayOptions play;
    play.channel = channel;
    play.onComplete = [this, alive = std::weak_ptr<bool>(alive_),
                       onComplete = std::move(options.onComplete)](const platform::AudioCompletion& c) {
        if (alive.expired()) return;
        if (onComplete && onComplete(c)) return;
        // The caller's own handler may have destroyed the playlist.
        if (alive.expired() || !c.completed) return;
        next();
    };
    int used = audio_.play(track.handle, std::move(play));
    // The engine chose the channel: it takes the playlist's volume now.
    if (channel == 0 && used != 0) audio_.setVolume(used, volume_);
}

void QGMusic::next(OnComplete onComplete) {
    if (tracks_.empty() || !current_) return;
    size_t c = *current_, n = tracks_.size();
    size_t candidate = c + 1;
    if (random_) {
        candidate = 1;
        if (n > 1) {
            do candidate = draw(n);
            while (candidate == c);
        }
    }
    // Needed for a lone track under random: candidate 1 equals the current 1, becomes 2, passes
    // the end and wraps back to 1, so the track repeats even with looping off.
    if (candidate == c) ++candidate;
    if (candidate > n) {
        if (!random_ && !loop_) return;  // the list has ended
        candidate = 1;
    }
    // The position moves on even while the playlist is disabled, though playTrack then plays
    // nothing.
    current_ = candidate;
    PlayOptions options;
    options.onComplete = std::move(onComplete);
    playTrack(candidate, std::move(options));
}

int QGMusic::freeChannel() const {
    // A paused channel still holds its track, so it does not count as free.
    for (int channel : channels_)
        if (!audio_.isPlaying(channel) && !audio_.isPaused(channel)) return channel;
    return 0;
}

std::vector<int> QGMusic::ownChannels() const {
    std::vector<int> out;
    for (const auto& state : audio_.activeChannels()) {
        // The check on t.handle keeps a track that is not loaded yet from matching a channel
        // without a stream.
        bool ours = std::any_of(tracks_.begin(), tracks_.end(),
                                [&](const PlaylistTrack& t) { return t.handle && t.handle == state.handle; });
        if (ours) out.push_back(state.channel);
    }
    return out;
}

std::vector<int> QGMusic::channelsFor(int channel) const {
    return channel != 0 ? std::vector<int>{channel} : ownChannels();
}

void QGMusic::pause(int channel) {
    for (int c : channelsFor(channel)) audio_.pause(c);
}

void QGMusic::stop(int channel) {
    for (int c : channelsFor(channel)) {
        audio_.rewind(c);
        audio_.stop(c);
    }
}

void QGMusic::fadeOut(std::optional<double> ms, std::function<void()> onDone, int channel) {
    double time = ms.value_or(kDefaultFadeMs);
    // What each channel played when the fade began: a channel that plays something else by the
    // fade's end was taken over meanwhile, and is left alone.
    std::vector<std::pair<int, platform::AudioHandle>> fading;
    for (int c : channelsFor(channel)) {
        fading.emplace_back(c, audio_.handleOn(c));
        audio_.fadeOut(c, time);
    }
    runtime_.timers().performWithDelay(
        time, [this, alive = std::weak_ptr<bool>(alive_), fading, onDone = std::move(onDone)](const auto&) {
            if (alive.expired()) return;
            for (const auto& [c, handle] : fading) {
                if (audio_.handleOn(c) != handle) continue;
                audio_.rewind(c);
                audio_.stop(c);
            }
            // The playlist's channels take its level again for whatever plays on them next.
            for (int c : channels_) audio_.setVolume(c, volume_);
            // Channels outside channels_, chosen by the engine or named by the caller, were faded
            // too and need their level back.
            for (const auto& [c, handle] : fading) audio_.setVolume(c, volume_);
            if (onDone) onDone();
        });
}

void QGMusic::setVolume(double level) {
    volume_ = std::clamp(level, 0.0, 1.0);
    for (int c : channels_) audio_.setVolume(c, volume_);
    if (channels_.empty())
        for (int c : ownChannels()) audio_.setVolume(c, volume_);
}

// The order matters: ownChannels finds channels through the tracks' handles, so they are stopped
// before the streams are disposed of and the list is cleared. A second call, as when the
// destructor follows an explicit one, finds no streams left to free.
void QGMusic::destroy() {
    for (int c : channels_) audio_.stop(c);
    for (int c : ownChannels()) audio_.stop(c);
    for (auto& track : tracks_)
        if (track.handle) audio_.dispose(track.handle);
    tracks_.clear();
    current_.reset();
}

}  // namespace adventure
