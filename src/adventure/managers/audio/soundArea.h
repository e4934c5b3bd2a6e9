#pragma once
// A named playlist of ambient sounds that belongs to scenes ("soundAreaScenes.dat"). Its start is a
// timer of the primary scene, so a start asked for just before the scene goes never happens; when
// it fires, the area plays only if it should be playing in the current scene (or the start was
// forced) and no stop has marked it since the last scene load.
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "adventure/managers/audio/areaPlays.h"
#include "platform/core/events.h"

namespace adventure {

class Audio;
class Game;

class SoundArea {
  public:
    SoundArea(Game& game, Audio& audio, std::string name, nlohmann::json params);
    ~SoundArea();
    SoundArea(const SoundArea&) = delete;
    SoundArea& operator=(const SoundArea&) = delete;

    void play(bool force = false);
    void stop();
    void pause();
    // Only a playing area is resumed; a resume never starts one.
    void resume();
    // In the given scene (a scene name or an alias), else in the current one.
    bool shouldBePlaying(const std::optional<std::string>& scene = {}) const;
    // Stops the area, hands its handles back to the audio manager and stops listening.
    void destroy();

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool hasBeenStopped() const { return stopped_; }
    int currentSoundIndex() const { return current_; }
    // One entry per start since the last stop, including plays that have ended since.
    std::vector<int> activeChannels() const { return plays_.channels(); }
    const std::set<uint64_t>& activeHandles() const { return handles_; }

  private:
    void playNextSound(std::optional<int> position);
    void start(bool force);
    void cancelPendingStart();

    Game& game_;
    Audio& audio_;
    std::string name_;
    nlohmann::json params_;
    std::string type_;
    std::vector<std::string> sounds_;
    int current_ = 0;
    AreaPlays plays_;
    std::set<uint64_t> handles_;
    bool playing_ = false;
    bool paused_ = false;
    bool stopped_ = false;
    nlohmann::json playTimer_;  // the scene timer's id, null when none is pending
    platform::ListenerId listener_ = 0;
    std::shared_ptr<SoundArea*> alive_ = std::make_shared<SoundArea*>(this);
};

}  // namespace adventure
