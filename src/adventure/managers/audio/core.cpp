/*
 * Turns names into sound: a registered name leads to a file path, the path to an engine handle
 * loaded on first use, and the handle to a channel picked by group. Each play leaves a record of
 * its channel under its name, which later calls by name use once they have checked that the
 * channel still carries that handle. The same object owns the music and sound areas and rebuilds
 * them whenever the branch is set, after stopping what plays. Registration must come before
 * playing, since an unknown name plays nothing.
 */
#include "adventure/managers/audio/core.h"

#include <algorithm>
#include <utility>

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/audio/areaData.h"
#include "adventure/managers/audio/musicArea.h"
#include "adventure/managers/audio/soundArea.h"
#include "adventure/utils.h"
#include "platform/core/files.h"

namespace adventure {

using json = nlohmann::json;

namespace {

// Both ends belong to the range: 11 to 14 gives four channels.
std::vector<int> channelRange(int first, int last) {
    std::vector<int> out;
    for (int c = first; c <= last; ++c) out.push_back(c);
    return out;
}

}  // namespace

// The groups must not overlap, and music and voice must stay below sound: the reservation below
// covers channels 1 to 14 as one block, and `chooseChannel` counts on it when it leaves the choice
// to the engine.
Audio::Audio(Game& game) : Manager("audio"), game_(game), audio_(game.runtime().audio()) {
    channelGroups_[ChannelGroup::Music] = channelRange(1, 10);
    channelGroups_[ChannelGroup::Voice] = channelRange(11, 14);
    channelGroups_[ChannelGroup::Sound] = channelRange(15, std::max(32, platform::Audio::kChannels));

    // Anything that is not a record becomes an empty one, so later lookups need not test for it.
    audioConfig_ = Utils::member(game_.getConfig().game(), "audio");
    if (!audioConfig_.is_object()) audioConfig_ = json::object();
    defaultVolumes_ = Utils::member(audioConfig_, "defaultVolumes");
    if (!defaultVolumes_.is_object()) defaultVolumes_ = json::object();

    // Reserving up to the last voice channel leaves the engine's own choice to the sound group.
    audio_.reserveChannels(channelGroups_[ChannelGroup::Voice].back());

    // On a branch change the order matters: the areas are stopped by name while their old objects
    // still exist, then the remaining channels, and only then does `loadAreas` replace the
    // objects.
    listener_ = listenToAdventureEvents(game_.events(), [this](const AdventureEvent& e) {
        if (e.is("game", "loaded")) {
            restoreVolumes(false);
        } else if (e.is("game", "reset")) {
            restoreVolumes(true);
        } else if (e.is("branch", "set")) {
            Callbacks::Audio_StopAllSoundAreas();
            Callbacks::Audio_StopAllMusicAreas();
            stopAllChannels();
            loadAreas();
        }
    });
    loadAreas();
}

Audio::~Audio() {
    // The listener holds `this`, so it goes first; no event can then reach a manager that is half
    // taken down.
    game_.events().removeListener(listener_);
    // The areas hand their handles back first, while the cache still holds them.
    musicAreaObjects_.clear();
    soundAreaObjects_.clear();
    for (auto& [name, loaded] : handles_) audio_.dispose(loaded.handle);
    handles_.clear();
}

// --- Areas ------------------------------------------------------------------------------------

void Audio::loadAreas() {
    // Runs at construction and on each branch change. The tables are kept between runs and only
    // added to, while the objects are all made anew, so an area destroyed by name comes back if
    // its definition is still in the table.
    const std::string branch = game_.currentBranch();
    auto read = [this, &branch](json& table, const char* file) {
        json all = Utils::readInJson(game_.files(), file);
        if (!all.is_null() && !all.is_object())
            platform::debugLog(std::string("audio: ") + file + " is not a record of branches");
        areas::mergeInto(table, all, branch);
    };
    read(soundAreas_, areas::kSoundAreasFile);
    // Cleared before the loop: assigning over an old entry would build the new area while the old
    // one of that name still lived.
    soundAreaObjects_.clear();
    for (auto it = soundAreas_.begin(); it != soundAreas_.end(); ++it)
        soundAreaObjects_[it.key()] = std::make_unique<SoundArea>(game_, *this, it.key(), it.value());
    read(soundAreaScenes_, areas::kSoundAreaScenesFile);
    read(musicAreas_, areas::kMusicAreasFile);
    musicAreaObjects_.clear();
    for (auto it = musicAreas_.begin(); it != musicAreas_.end(); ++it)
        musicAreaObjects_[it.key()] = std::make_unique<MusicArea>(game_, *this, it.key(), it.value());
}

std::string Audio::frontendMusicArea() const {
    auto text = game_.files().readText(areas::kFrontendMusicAreaFile, platform::BaseDir::Documents);
    // A missing file is the normal case and is not reported.
    if (!text) return "frontend";
    // A name written by hand usually ends in a line break that is no part of it.
    const char* blanks = " \t\r\n";
    size_t first = text->find_first_not_of(blanks);
    if (first == std::string::npos) {
        // The flag is raised by the first report, so repeated calls log the blank file once.
        if (!std::exchange(reportedFrontendFile_, true))
            platform::debugLog(std::string("audio: ") + areas::kFrontendMusicAreaFile +
                               " names no music area; playing \"frontend\"");
        return "frontend";
    }
    // For two spaces, "menu" and a line break, the first letter is at 2 and the last at 5, so 5 -
    // 2 + 1 = 4 characters are taken.
    return text->substr(first, text->find_last_not_of(blanks) - first + 1);
}

// The object stays owned by the table; the pointer ends with `destroyMusicArea` or the next
// `loadAreas`.
MusicArea* Audio::musicArea(const std::string& name) {
    auto it = musicAreaObjects_.find(name);
    return it == musicAreaObjects_.end() ? nullptr : it->second.get();
}

void Audio::destroyMusicArea(const std::string& name) {
    auto it = musicAreaObjects_.find(name);
    if (it == musicAreaObjects_.end()) return;
    // Out of the table first: what the destroy stops must not find the area half gone.
    auto area = std::move(it->second);
    musicAreaObjects_.erase(it);
    // The local pointer keeps the area alive through this call and frees it on return.
    area->destroy();
}

SoundArea* Audio::soundArea(const std::string& name) {
    auto it = soundAreaObjects_.find(name);
    return it == soundAreaObjects_.end() ? nullptr : it->second.get();
}

void Audio::destroySoundArea(const std::string& name) {
    auto it = soundAreaObjects_.find(name);
    if (it == soundAreaObjects_.end()) return;
    auto area = std::move(it->second);
    // Taken out before the destroy for the same reason as a music area.
    soundAreaObjects_.erase(it);
    area->destroy();
}

// Frees a handle once no channel carries it. If another play still uses the same sound the call
// changes nothing, so whoever ends that play has to release it again. The definition stays, and
// the name can be loaded anew.
void Audio::release(platform::AudioHandle handle) {
    for (int c = 1; c <= platform::Audio::kChannels; ++c)
        if (audio_.handleOn(c) == handle) return;
    for (auto it = handles_.begin(); it != handles_.end(); ++it) {
        if (it->second.handle == handle) {
            audio_.dispose(handle);
            handles_.erase(it);
            return;
        }
    }
}

// --- Definitions --------------------------------------------------------------------------------

void Audio::define(const std::string& name, const std::string& folder, const std::string& file) {
    auto path = Utils::pathInside(Callbacks::Game_GetContentDirectory() + folder, file);
    if (!path) {
        platform::debugLog("audio: refused the file \"" + file + "\" of " + name + ": it leaves its folder");
        return;
    }
    // A name registered twice keeps the later path; a refused file leaves an earlier definition in
    // place.
    definitions_[name] = *path;
}

void Audio::registerSound(const std::string& name, const std::string& file) { define(name, "sounds/", file); }

void Audio::registerStream(const std::string& name, const std::string& file) {
    define(name, "streams/", file);
}

void Audio::registerSoundGroup(const std::string& group, const std::vector<std::string>& files) {
    std::vector<std::string> members;
    for (size_t i = 0; i < files.size(); ++i) {
        // Two files in the group "step" become "group-step-1" and "group-step-2". A refused file
        // still takes its number, so the positions of the others stay those of the data.
        std::string member = "group-" + group + "-" + std::to_string(i + 1);
        registerSound(member, files[i]);
        members.push_back(member);
    }
    soundGroups_[group] = std::move(members);
}

std::optional<std::string> Audio::definition(const std::string& name) const {
    auto it = definitions_.find(name);
    return it == definitions_.end() ? std::nullopt : std::optional(it->second);
}

std::vector<std::string> Audio::soundGroup(const std::string& group) const {
    auto it = soundGroups_.find(group);
    return it == soundGroups_.end() ? std::vector<std::string>{} : it->second;
}

const std::vector<int>& Audio::channelsOf(const std::string& group) const {
    // The method returns a reference, so an unknown group needs an empty list that outlives the
    // call.
    static const std::vector<int> none;
    auto it = channelGroups_.find(group);
    return it == channelGroups_.end() ? none : it->second;
}

platform::AudioHandle Audio::handleFor(const std::string& name, bool stream) {
    // One handle per name, shared by all its plays. `stream` matters only when the name has to be
    // loaded.
    if (auto it = handles_.find(name); it != handles_.end()) return it->second.handle;
    auto path = definitions_.find(name);
    if (path == definitions_.end()) {
        // The insertion succeeds once per name, so a missing sound asked for repeatedly is logged
        // a single time.
        if (unknown_.insert(name).second)
            platform::debugLog("audio: no sound is registered as \"" + name + "\"");
        return {};
    }
    platform::AudioHandle handle =
        stream ? audio_.loadStream(path->second, name) : audio_.loadSound(path->second, name);
    // A failed load is not remembered, and the next call tries again.
    if (handle) handles_[name] = {handle, stream};
    return handle;
}

void Audio::dispose(const std::string& name) {
    auto it = handles_.find(name);
    if (it == handles_.end()) return;
    // By handle, not by the recorded channel: that channel may already carry another play.
    audio_.dispose(it->second.handle);
    handles_.erase(it);
}

// --- Playing ------------------------------------------------------------------------------------

int Audio::chooseChannel(const std::string& group, const AudioOptions& options) const {
    // 0 asks the engine to choose. Sounds take this way even when the options name a channel.
    if (group == ChannelGroup::Sound) return 0;
    // A channel the caller names is used as it stands, busy or not.
    if (options.channel && *options.channel > 0) return *options.channel;
    // Takes the first channel that is neither playing nor paused: with 11 playing and 12 paused, a
    // voice gets 13.
    for (int c : channelsOf(group))
        if (!audio_.isPlaying(c) && !audio_.isPaused(c)) return c;
    return 0;  // all busy: the engine picks a free one, outside the reserved groups
}

AudioPlay Audio::play(const std::string& group, const std::string& name, AudioOptions options) {
    const bool stream = group == ChannelGroup::Music || group == ChannelGroup::Voice;
    platform::AudioHandle handle = handleFor(name, stream);
    if (!handle) return {};

    // Numbers the play, so that its completion can tell its own record from that of a later play
    // of the same name.
    const uint64_t id = ++plays_;
    platform::AudioPlayOptions engine;
    engine.channel = chooseChannel(group, options);
    engine.loops = options.loops;
    engine.fadeInMs = options.fadeInMs;
    engine.durationMs = options.durationMs;
    // The records are held weakly because a completion may arrive after this manager is gone; the
    // caller's callback runs even then. Only the callback is moved out of `options`, so its volume
    // can still be read below.
    engine.onComplete = [records = std::weak_ptr<Records>(channels_), name, id,
                         caller = std::move(options.onComplete)](const platform::AudioCompletion& done) {
        if (auto live = records.lock()) {
            // Only this play's own record: a newer play of the same name may own it by now.
            auto it = live->find(name);
            // If play 7 of a name is followed by play 8 before 7 reports its end, the record says
            // 8 and stays.
            if (it != live->end() && it->second.play == id) live->erase(it);
        }
        if (caller) caller(done);
    };
    int channel = audio_.play(handle, std::move(engine));
    // No channel was given: no record is made, but the handle stays loaded and is returned.
    if (channel == 0) return {0, handle};

    (*channels_)[name] = {channel, handle, id};
    // The caller's volume comes before the group's. With neither, the channel's level is not
    // touched.
    std::optional<double> level = options.volume ? options.volume : volume(group);
    if (level) audio_.setVolume(channel, *level);
    return {channel, handle};
}

AudioPlay Audio::playFromSoundGroup(const std::string& group, int index, AudioOptions options) {
    auto it = soundGroups_.find(group);
    // The range is tested before the cast below, where a negative position would turn into a huge
    // one.
    if (it == soundGroups_.end() || index < 1 || index > static_cast<int>(it->second.size())) return {};
    return play(ChannelGroup::Sound, it->second[static_cast<size_t>(index - 1)], std::move(options));
}

AudioPlay Audio::playRandomFromSoundGroup(const std::string& group, AudioOptions options) {
    auto it = soundGroups_.find(group);
    // An empty group must stop here, as the draw below would otherwise be asked for a number
    // between 1 and 0.
    if (it == soundGroups_.end() || it->second.empty()) return {};
    auto n = static_cast<int64_t>(it->second.size());
    auto index = static_cast<int>(game_.runtime().system().random().between(1, n));
    return playFromSoundGroup(group, index, std::move(options));
}

// --- Channels -----------------------------------------------------------------------------------

int Audio::recordedChannel(const std::string& name) const {
    auto it = channels_->find(name);
    if (it == channels_->end()) return 0;
    // A play that was replaced or freed leaves its record until its completion arrives, a frame
    // later; meanwhile its channel may carry another sound, which is not this name's to touch.
    return audio_.handleOn(it->second.channel) == it->second.handle ? it->second.channel : 0;
}

// Turns the internal 0 for "no channel" into an empty answer.
std::optional<int> Audio::channelOf(const std::string& name) const {
    int c = recordedChannel(name);
    return c ? std::optional(c) : std::nullopt;
}

std::optional<int> Audio::resolve(const AudioTarget& target) const {
    // A number is passed on untested, 0 and negatives included. A handle resolves to nothing here,
    // which is why `rewind` and `seek` deal with handles before they ask.
    if (const int* channel = std::get_if<int>(&target.value)) return *channel;
    if (const auto* name = std::get_if<std::string>(&target.value))
        if (int c = recordedChannel(*name)) return c;
    return std::nullopt;
}

int Audio::pause(const AudioTarget& target) {
    auto c = resolve(target);
    return c ? audio_.pause(*c) : 0;
}

int Audio::resume(const AudioTarget& target) {
    auto c = resolve(target);
    return c ? audio_.resume(*c) : 0;
}

int Audio::toggle(int channel) {
    // The order of the tests decides the action: playing is paused, paused is resumed, and an idle
    // channel is left alone.
    if (audio_.isPlaying(channel)) return audio_.pause(channel);
    if (audio_.isPaused(channel)) return audio_.resume(channel);
    return -1;
}

void Audio::stop(const AudioTarget& target) {
    auto c = resolve(target);
    // Only channels from 1 up reach the engine, so a 0 handed back by a failed play stops nothing.
    if (c && *c > 0) audio_.stop(*c);
}

void Audio::stopAllChannels() {
    for (int c = 1; c <= 32; ++c) stop(c);
}

int Audio::rewind(const std::optional<AudioTarget>& target) {
    // No target means every play, and the engine's own count is the answer; a single target
    // answers 1 or 0.
    if (!target) return audio_.rewindAll();
    if (const auto* h = std::get_if<platform::AudioHandle>(&target->value)) return audio_.rewind(*h) ? 1 : 0;
    auto c = resolve(*target);
    return c && audio_.rewind(*c) ? 1 : 0;
}

// Treats its target as `rewind` does, with the position in milliseconds.
int Audio::seek(double ms, const std::optional<AudioTarget>& target) {
    if (!target) return audio_.seekAll(ms);
    if (const auto* h = std::get_if<platform::AudioHandle>(&target->value))
        return audio_.seek(*h, ms) ? 1 : 0;
    auto c = resolve(*target);
    return c && audio_.seek(*c, ms) ? 1 : 0;
}

bool Audio::rewindVoice(const std::string& name) {
    // Looks among the loaded handles, not the play records, so it does not depend on a channel
    // being recorded for the voice.
    auto it = handles_.find(name);
    return it != handles_.end() && audio_.rewind(it->second.handle);
}

bool Audio::isChannelPlaying(int channel) const { return audio_.isPlaying(channel); }
bool Audio::isChannelPaused(int channel) const { return audio_.isPaused(channel); }

std::optional<double> Audio::duration(const std::string& name) {
    // Loads the name if need be, and the handle is kept for later plays. An unregistered name or a
    // failed load gives an empty answer.
    platform::AudioHandle handle = handleFor(name, false);
    return handle ? audio_.duration(handle) : std::nullopt;
}

}  // namespace adventure
