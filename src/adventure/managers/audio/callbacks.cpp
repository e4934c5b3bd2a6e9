// The facade's audio operations. Without the manager they do nothing and answer nothing.
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/audio/core.h"

namespace adventure {

namespace {
// Asked for anew in every operation, so no pointer outlives the manager between calls.
Audio* runningAudio() { return Game::runningManager<Audio>("audio"); }
}  // namespace

void Callbacks::Audio_RegisterSound(const std::string& name, const std::string& file) {
    if (auto a = runningAudio()) a->registerSound(name, file);
}

void Callbacks::Audio_RegisterStream(const std::string& name, const std::string& file) {
    if (auto a = runningAudio()) a->registerStream(name, file);
}

// The manager registers each file as a sound of its own, named after the group and its position
// from 1, so a member can also be played by that name.
void Callbacks::Audio_RegisterSoundGroup(const std::string& group, const std::vector<std::string>& files) {
    if (auto a = runningAudio()) a->registerSoundGroup(group, files);
}

// The options are moved on because they carry the completion callback. Without a manager they are
// dropped and that callback is never called, so a caller waiting for it must look at the returned
// play.
AudioPlay Callbacks::Audio_PlaySound(const std::string& name, AudioOptions options) {
    auto a = runningAudio();
    return a ? a->play(ChannelGroup::Sound, name, std::move(options)) : AudioPlay{};
}

AudioPlay Callbacks::Audio_PlayMusic(const std::string& name, AudioOptions options) {
    auto a = runningAudio();
    return a ? a->play(ChannelGroup::Music, name, std::move(options)) : AudioPlay{};
}

AudioPlay Callbacks::Audio_PlayVoice(const std::string& name, AudioOptions options) {
    auto a = runningAudio();
    return a ? a->play(ChannelGroup::Voice, name, std::move(options)) : AudioPlay{};
}

// Positions count from 1; 0, a position past the end or an unknown group gives an empty play.
AudioPlay Callbacks::Audio_PlaySoundFromGroup(const std::string& group, int index, AudioOptions options) {
    auto a = runningAudio();
    return a ? a->playFromSoundGroup(group, index, std::move(options)) : AudioPlay{};
}

AudioPlay Callbacks::Audio_PlayRandomSoundFromGroup(const std::string& group, AudioOptions options) {
    auto a = runningAudio();
    return a ? a->playRandomFromSoundGroup(group, std::move(options)) : AudioPlay{};
}

// Finds the voice by its loaded handle, so a name that was never loaded answers false.
bool Callbacks::Audio_RewindVoice(const std::string& name) {
    auto a = runningAudio();
    return a && a->rewindVoice(name);
}

// Not a pure lookup: the manager loads a registered name that is not loaded yet in order to
// measure it.
std::optional<double> Callbacks::Audio_GetDuration(const std::string& name) {
    auto a = runningAudio();
    return a ? a->duration(name) : std::nullopt;
}

std::optional<double> Callbacks::Audio_GetSoundDuration(const std::string& name) {
    return Audio_GetDuration(name);
}

// Answers 0 when there is no manager or the target leads to no channel, otherwise what the engine
// reports.
int Callbacks::Audio_Pause(const AudioTarget& target) {
    auto a = runningAudio();
    return a ? a->pause(target) : 0;
}

int Callbacks::Audio_Resume(const AudioTarget& target) {
    auto a = runningAudio();
    return a ? a->resume(target) : 0;
}

// Answers -1 when the channel is neither playing nor paused, the same as without a manager.
int Callbacks::Audio_Toggle(int channel) {
    auto a = runningAudio();
    return a ? a->toggle(channel) : -1;
}

// A name whose play is over leads to no channel, and the call then does nothing.
void Callbacks::Audio_Stop(const AudioTarget& target) {
    if (auto a = runningAudio()) a->stop(target);
}

void Callbacks::Audio_StopChannel(const AudioTarget& target) { Audio_Stop(target); }

void Callbacks::Audio_StopAllChannels() {
    if (auto a = runningAudio()) a->stopAllChannels();
}

// An absent target means everything, not nothing: the engine then rewinds all it plays. Audio_Seek
// follows the same rule.
int Callbacks::Audio_Rewind(const std::optional<AudioTarget>& target) {
    auto a = runningAudio();
    return a ? a->rewind(target) : 0;
}

int Callbacks::Audio_Seek(double ms, const std::optional<AudioTarget>& target) {
    auto a = runningAudio();
    return a ? a->seek(ms, target) : 0;
}

// An absent channel answers false, so callers may pass on the result of a failed lookup without
// testing it.
bool Callbacks::Audio_IsChannelPlaying(Index channel) {
    auto a = runningAudio();
    return a && channel && a->isChannelPlaying(*channel);
}

bool Callbacks::Audio_IsChannelPaused(Index channel) {
    auto a = runningAudio();
    return a && channel && a->isChannelPaused(*channel);
}

// A paused channel counts as active, since its play can still be resumed. With an absent channel
// both questions answer false.
bool Callbacks::Audio_IsChannelActive(Index channel) {
    return Audio_IsChannelPlaying(channel) || Audio_IsChannelPaused(channel);
}

// Sets the level of the whole group, which a later play takes when its options name no volume.
void Callbacks::Audio_SetSoundVolume(double level) {
    if (auto a = runningAudio()) a->setVolume(ChannelGroup::Sound, level);
}

void Callbacks::Audio_SetMusicVolume(double level) {
    if (auto a = runningAudio()) a->setVolume(ChannelGroup::Music, level);
}

void Callbacks::Audio_SetVoiceVolume(double level) {
    if (auto a = runningAudio()) a->setVolume(ChannelGroup::Voice, level);
}

// Empty without a manager, and possibly with one, so the result needs a test before use.
std::optional<double> Callbacks::Audio_GetSoundVolume() {
    auto a = runningAudio();
    return a ? a->volume(ChannelGroup::Sound) : std::nullopt;
}

std::optional<double> Callbacks::Audio_GetMusicVolume() {
    auto a = runningAudio();
    return a ? a->volume(ChannelGroup::Music) : std::nullopt;
}

std::optional<double> Callbacks::Audio_GetVoiceVolume() {
    auto a = runningAudio();
    return a ? a->volume(ChannelGroup::Voice) : std::nullopt;
}

// The manager takes a plain number, so an absent factor goes on as 1.0.
void Callbacks::Audio_ReduceMusicVolumeByFactor(std::optional<double> factor) {
    if (auto a = runningAudio()) a->reduceMusicVolumeByFactor(factor.value_or(1.0));
}

void Callbacks::Audio_ResetMusicVolumeToNormal() {
    if (auto a = runningAudio()) a->resetMusicVolumeToNormal();
}

}  // namespace adventure
