/*
 * Runs a list of music names as chains of plays in the music channel group. play() arms an engine
 * timer that leads to start(), which opens one chain, or one per list entry for a simultaneous
 * area; a track that runs its course starts the next from its completion handler. Stopping,
 * pausing and level changes act on the live channels in plays_, while handles_ gathers the handles
 * for seeking and for release in destroy(). playing_ means started and not stopped since, so it
 * stays true through a pause.
 */
#include "adventure/managers/audio/musicArea.h"

#include <algorithm>

#include "adventure/adventureEvent.h"
#include "adventure/game.h"
#include "adventure/managers/audio/areaData.h"
#include "adventure/managers/audio/core.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {

using json = nlohmann::json;

MusicArea::MusicArea(Game& game, Audio& audio, std::string name, json params)
    : game_(game), audio_(audio), name_(std::move(name)), params_(std::move(params)) {
    const json& type = Utils::member(params_, "type");
    type_ = type.is_string() ? type.get<std::string>() : std::string();
    music_ = areas::textList(Utils::member(params_, "music"));
    listener_ = listenToAdventureEvents(game_.events(), [this](const AdventureEvent& e) {
        if (e.is("scene", "loaded")) {
            stopped_ = false;
        } else if (e.is("game", "reset")) {
            for (int c : plays_.live(game_.runtime().audio())) audio_.rewind(AudioTarget(c));
        }
    });
}

MusicArea::~MusicArea() { destroy(); }

void MusicArea::stopPlayTimer() {
    if (playTimer_) game_.runtime().timers().cancel(playTimer_);
    playTimer_ = 0;
}

void MusicArea::play(std::optional<double> volume, bool force) {
    if (playing_ || !listener_) return;
    // The newest request replaces a pending one along with its arguments: play(0.3) followed at
    // once by play({}, true) gives one forced start at the group's level.
    stopPlayTimer();
    // An engine timer, not a scene's: a start asked for during a scene change survives it.
    playTimer_ = game_.runtime().timers().performWithDelay(
        1, [weak = std::weak_ptr<MusicArea*>(alive_), volume, force](const platform::TimerEvent&) {
            if (auto self = weak.lock()) {
                (*self)->playTimer_ = 0;
                (*self)->start(volume, force);
            }
        });
}

void MusicArea::start(std::optional<double> volume, bool force) {
    // The mark is read when the timer fires, not in play(), so a scene that loads in between lets
    // a plain start through.
    if (stopped_ && !force) return;
    playing_ = true;
    stopped_ = false;
    if (type_ == areas::Type::Simultaneous) {
        // Each entry gets its own chain: the fixed position is handed on at completion, so the
        // same track repeats.
        for (int i = 1; i <= static_cast<int>(music_.size()); ++i) playNextTrack(i, volume);
    } else {
        playNextTrack(std::nullopt, volume);
    }
}

void MusicArea::playNextTrack(std::optional<int> position, std::optional<double> volume) {
    current_ = position ? *position
                        : areas::nextIndex(type_, static_cast<int>(music_.size()), current_,
                                           game_.runtime().system().random());
    // Positions count from 1, so 0 must not reach the subtraction below; with an empty list every
    // value fails here and the chain ends.
    if (current_ < 1 || current_ > static_cast<int>(music_.size())) return;
    AudioOptions options;
    options.volume = volume;
    // Completions come a frame later at the earliest, so the entry is recorded before its end.
    auto serial = std::make_shared<uint64_t>(0);
    options.onComplete = [weak = std::weak_ptr<MusicArea*>(alive_), position,
                          serial](const platform::AudioCompletion& done) {
        auto self = weak.lock();
        if (!self) return;
        (*self)->plays_.ended(*serial);
        // A stop from outside ends the chain; only a track that ran its course hands over.
        if (done.completed) (*self)->playNextTrack(position, std::nullopt);
    };
    AudioPlay played =
        audio_.play(ChannelGroup::Music, music_[static_cast<size_t>(current_ - 1)], std::move(options));
    if (!played) return;
    *serial = plays_.add(played.channel, played.handle);
    if (played.handle) handles_.insert(played.handle.id);
}

void MusicArea::stop() {
    // Comes before the test below, so a start still waiting is dropped even though the area is not
    // playing yet; stopped_ then keeps its value.
    stopPlayTimer();
    if (!playing_ || stopped_) return;
    stopped_ = true;
    playing_ = false;
    for (int c : plays_.takeLive(game_.runtime().audio())) audio_.stop(c);
}

void MusicArea::pause() {
    if (!playing_) return;
    paused_ = true;
    for (int c : plays_.live(game_.runtime().audio())) audio_.pause(c);
}

void MusicArea::resume() {
    if (paused_) {
        paused_ = false;
        for (int c : plays_.live(game_.runtime().audio())) audio_.resume(c);
        return;
    }
    paused_ = false;
    play();
}

void MusicArea::fadeOut(double ms) {
    if (!playing_) return;
    paused_ = true;
    const size_t channelsAtStart = plays_.size();
    // The timer forgets itself when it fires: only pending ones need cancelling on destroy.
    auto id = std::make_shared<platform::TimerId>(0);
    *id = game_.runtime().timers().performWithDelay(
        ms, [weak = std::weak_ptr<MusicArea*>(alive_), channelsAtStart, id](const platform::TimerEvent&) {
            auto self = weak.lock();
            if (!self) return;
            auto& pending = (*self)->fadeTimers_;
            pending.erase(std::remove(pending.begin(), pending.end(), *id), pending.end());
            // Ended plays stay counted, so a new track shows as a larger size: with 2 entries at
            // the call and 3 now, the pause is skipped.
            if ((*self)->plays_.size() != channelsAtStart) return;
            // Pausing needs the area to count as playing; the flag it sets is already set.
            (*self)->pause();
        });
    fadeTimers_.push_back(*id);
}

void MusicArea::setVolume(double level) {
    auto& engine = game_.runtime().audio();
    // Goes straight to the engine, so the group's stored level is untouched and the next track
    // starts at that.
    for (int c : plays_.live(engine)) engine.setVolume(c, level);
}

void MusicArea::seekToPosition(double ms) {
    for (uint64_t id : handles_) game_.runtime().audio().seek(platform::AudioHandle{id}, ms);
}

void MusicArea::seekToRandomPosition() {
    auto& engine = game_.runtime().audio();
    for (uint64_t id : handles_) {
        platform::AudioHandle handle{id};
        auto length = engine.duration(handle);
        if (!length) continue;
        auto ms = game_.runtime().system().random().between(0, static_cast<int64_t>(*length));
        engine.seek(handle, static_cast<double>(ms));
    }
}

void MusicArea::destroy() {
    if (!listener_) return;
    // Stopping comes first so that the area's own channels no longer use the handles when they are
    // released. Clearing listener_ at the end makes later calls of play() and destroy() return at
    // once.
    stop();
    for (auto id : fadeTimers_) game_.runtime().timers().cancel(id);
    fadeTimers_.clear();
    for (uint64_t id : handles_) audio_.release(platform::AudioHandle{id});
    handles_.clear();
    game_.events().removeListener(listener_);
    listener_ = 0;
}

}  // namespace adventure
