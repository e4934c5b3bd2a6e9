#pragma once
// The single owner of what the game plays. Sound names stand for files registered by the content
// loader and are loaded on first need; the engine's channels are split into groups so that music,
// speech and effects never take each other's channels; each group has a level, kept as a flag of
// the current slot ("audio-volume-<group>") and announced as "audio"/"volumeSet".
//
// The first load of a name fixes its kind: a stream when music or voice asked first, a sound held
// in memory when an effect or a duration query did. Every later play reuses that handle.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "adventure/managers/audio/options.h"
#include "adventure/managers/manager.h"
#include "platform/core/events.h"

namespace adventure {

class Game;
class MusicArea;
class SoundArea;

struct ChannelGroup {
    static constexpr const char* Music = "music";  // channels 1 to 10
    static constexpr const char* Voice = "voice";  // 11 to 14
    static constexpr const char* Sound = "sound";  // 15 up: the only ones the engine picks itself
};

class Audio : public Manager {
  public:
    explicit Audio(Game& game);
    ~Audio() override;

    // Definitions: files below "game/content/sounds/" or ".../streams/". A name registered again
    // changes its file only; a handle loaded already stays in use.
    void registerSound(const std::string& name, const std::string& file);
    void registerStream(const std::string& name, const std::string& file);
    // Members are named "group-<group>-<position from 1>"; a group registered again replaces its list.
    void registerSoundGroup(const std::string& group, const std::vector<std::string>& files);

    // Plays a name in a channel group (ChannelGroup::...).
    AudioPlay play(const std::string& group, const std::string& name, AudioOptions options = {});
    AudioPlay playFromSoundGroup(const std::string& group, int index, AudioOptions options = {});
    AudioPlay playRandomFromSoundGroup(const std::string& group, AudioOptions options = {});

    // Channel operations answer the engine's answer (how many channels changed).
    int pause(const AudioTarget& target);
    int resume(const AudioTarget& target);
    // Pauses a playing channel, resumes a paused one; -1 for an idle channel.
    int toggle(int channel);
    void stop(const AudioTarget& target);
    void stopAllChannels();
    int rewind(const std::optional<AudioTarget>& target);
    int seek(double ms, const std::optional<AudioTarget>& target);
    bool rewindVoice(const std::string& name);
    bool isChannelPlaying(int channel) const;
    bool isChannelPaused(int channel) const;
    // Milliseconds, loading the name as a sound when it has no handle yet.
    std::optional<double> duration(const std::string& name);

    // Levels: the flag, else the configured default, else absent.
    std::optional<double> volume(const std::string& group) const;
    void setVolume(const std::string& group, double level);
    void reduceMusicVolumeByFactor(double factor);
    void resetMusicVolumeToNormal();

    // Frees a name's loaded handle: its plays stop first (each completion false), and the next play
    // loads the file again.
    void dispose(const std::string& name);

    // Music areas, one per entry of the merged "musicAreas.dat", built at start and again after every
    // change of branch. Nothing for a name never defined or destroyed since.
    MusicArea* musicArea(const std::string& name);
    void destroyMusicArea(const std::string& name);
    // Sound areas, one per entry of the merged "soundAreas.dat", the same way.
    SoundArea* soundArea(const std::string& name);
    void destroySoundArea(const std::string& name);
    // The merged tables; an entry of an earlier branch stays when the new one does not replace it.
    const nlohmann::json& musicAreas() const { return musicAreas_; }
    const nlohmann::json& soundAreas() const { return soundAreas_; }
    const nlohmann::json& soundAreaScenes() const { return soundAreaScenes_; }
    // The music area the front end plays after a save is brought in from elsewhere: the whole of
    // the documents file "frontendMusicArea.dat" (surrounding blanks aside), else "frontend".
    std::string frontendMusicArea() const;
    // Takes back a handle an area played. A room may still be playing a sound of the same name on
    // a channel of its own: then the handle stays loaded, since freeing it would silence the room.
    void release(platform::AudioHandle handle);

    // What tests and tools inspect.
    const std::vector<int>& channelsOf(const std::string& group) const;
    std::optional<int> channelOf(const std::string& name) const;
    std::optional<std::string> definition(const std::string& name) const;
    std::vector<std::string> soundGroup(const std::string& group) const;

  private:
    struct Loaded {
        platform::AudioHandle handle;
        bool stream = false;
    };
    // The channel of a name's latest play. `play` tells that play from earlier ones of the name,
    // whose completions must leave this record alone.
    struct Record {
        int channel = 0;
        platform::AudioHandle handle;
        uint64_t play = 0;
    };
    using Records = std::map<std::string, Record>;

    void define(const std::string& name, const std::string& folder, const std::string& file);
    platform::AudioHandle handleFor(const std::string& name, bool stream);
    int chooseChannel(const std::string& group, const AudioOptions& options) const;
    // The recorded channel while that play is still on it; 0 otherwise.
    int recordedChannel(const std::string& name) const;
    // A channel number, or the channel of a name's play; nothing for a name that plays nowhere.
    std::optional<int> resolve(const AudioTarget& target) const;
    void restoreVolumes(bool ignoreFlags);
    void loadAreas();

    Game& game_;
    platform::Audio& audio_;
    std::map<std::string, std::string> definitions_;
    std::map<std::string, Loaded> handles_;
    // Shared with the completion handlers, which may run after the manager is gone.
    std::shared_ptr<Records> channels_ = std::make_shared<Records>();
    uint64_t plays_ = 0;
    std::map<std::string, std::vector<int>> channelGroups_;
    std::map<std::string, std::vector<std::string>> soundGroups_;
    nlohmann::json audioConfig_, defaultVolumes_;
    std::set<std::string> unknown_;  // names played without a definition, reported once
    mutable bool reportedFrontendFile_ = false;
    platform::ListenerId listener_ = 0;
    nlohmann::json musicAreas_ = nlohmann::json::object();
    nlohmann::json soundAreas_ = nlohmann::json::object();
    nlohmann::json soundAreaScenes_ = nlohmann::json::object();
    std::map<std::string, std::unique_ptr<MusicArea>> musicAreaObjects_;
    std::map<std::string, std::unique_ptr<SoundArea>> soundAreaObjects_;
};

}  // namespace adventure
