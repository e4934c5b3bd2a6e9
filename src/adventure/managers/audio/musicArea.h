#pragma once
// A named playlist of streams that callers start and stop explicitly (the front-end music, the
// soundtrack, a cutscene's song). A start takes effect a millisecond later, so that several starts
// in the same moment play once; a stop marks the area so that plain starts are ignored until the
// next scene loads, while a forced start always goes through. The position in the list survives a
// stop, so a sequential area carries on where it left off.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "adventure/managers/audio/areaPlays.h"
#include "platform/core/events.h"
#include "platform/core/timers.h"

namespace adventure {

class Audio;
class Game;

class MusicArea {
  public:
    MusicArea(Game& game, Audio& audio, std::string name, nlohmann::json params);
    ~MusicArea();
    MusicArea(const MusicArea&) = delete;
    MusicArea& operator=(const MusicArea&) = delete;

    // `volume` is the level of the first playing of each track only; later ones take the music level.
    void play(std::optional<double> volume = {}, bool force = false);
    void stop();
    void pause();
    // Resumes a paused area; starts one that is not paused.
    void resume();
    // Marks the area paused at once and pauses its channels after `ms`, unless it started another
    // track meanwhile. The level is not ramped.
    void fadeOut(double ms);
    void setVolume(double level);
    void seekToPosition(double ms);
    void seekToRandomPosition();
    // Stops the area, hands its handles back to the audio manager and stops listening.
    void destroy();

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool hasBeenStopped() const { return stopped_; }
    const std::string& name() const { return name_; }
    int currentTrackIndex() const { return current_; }
    // One entry per start since the last stop, including plays that have ended since.
    std::vector<int> activeChannels() const { return plays_.channels(); }
    // Each handle the area played since it was built, once.
    const std::set<uint64_t>& activeHandles() const { return handles_; }

  private:
    void playNextTrack(std::optional<int> position, std::optional<double> volume);
    void stopPlayTimer();
    void start(std::optional<double> volume, bool force);

    Game& game_;
    Audio& audio_;
    std::string name_;
    nlohmann::json params_;
    std::string type_;
    std::vector<std::string> music_;
    int current_ = 0;
    AreaPlays plays_;
    std::set<uint64_t> handles_;
    bool playing_ = false;
    bool paused_ = false;
    bool stopped_ = false;
    platform::TimerId playTimer_ = 0;
    std::vector<platform::TimerId> fadeTimers_;
    platform::ListenerId listener_ = 0;
    // Completions and timers may arrive after the area is gone; they hold this only weakly.
    std::shared_ptr<MusicArea*> alive_ = std::make_shared<MusicArea*>(this);
};

}  // namespace adventure
