// Music and sound areas, as the game flow and the scenes ask for them by name.
#include <algorithm>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/audio/core.h"
#include "adventure/managers/audio/musicArea.h"
#include "adventure/managers/audio/soundArea.h"

namespace adventure {

using json = nlohmann::json;

namespace {

// Looked up on each call and null when there is no manager, which is why every use below tests the
// pointer first.
Audio* audio() { return Game::runningManager<Audio>("audio"); }

// Null both without a manager and for a name that has no area object, so callers need one test for
// the two cases. The pointer is borrowed from the manager and should not be kept.
MusicArea* musicArea(const std::string& name) {
    auto* a = audio();
    return a ? a->musicArea(name) : nullptr;
}

SoundArea* soundArea(const std::string& name) {
    auto* a = audio();
    return a ? a->soundArea(name) : nullptr;
}

// Copies the keys, so the loops below walk a list of their own while areas are being stopped or
// destroyed. A null table gives an empty list.
std::vector<std::string> namesOf(const nlohmann::json& table) {
    std::vector<std::string> names;
    for (auto it = table.begin(); it != table.end(); ++it) names.push_back(it.key());
    return names;
}

}  // namespace

// The second argument is accepted but not used.
void Callbacks::Audio_PlayMusicArea(const std::string& name, const json&, std::optional<double> volume,
                                    bool force) {
    if (auto* area = musicArea(name)) area->play(volume, force);
}

// The time is not used: the area gets a plain stop. A fade goes through Audio_FadeOutMusicArea.
void Callbacks::Audio_StopMusicArea(const std::string& name, Time) {
    if (auto* area = musicArea(name)) area->stop();
}

void Callbacks::Audio_PauseMusicArea(const std::string& name) {
    if (auto* area = musicArea(name)) area->pause();
}

void Callbacks::Audio_ResumeMusicArea(const std::string& name) {
    if (auto* area = musicArea(name)) area->resume();
}

// Pauses one area and then resumes the other, without using the time. Each name is looked up on
// its own, so an unknown `from` does not keep `to` from resuming.
void Callbacks::Audio_CrossfadeMusicAreas(const std::string& from, const std::string& to, Time) {
    Audio_PauseMusicArea(from);
    Audio_ResumeMusicArea(to);
}

void Callbacks::Audio_FadeOutMusicArea(const std::string& name, Time time) {
    if (!time) return;
    if (auto* area = musicArea(name)) area->fadeOut(*time);
}

// The time only decides whether anything happens: without one the call does nothing, with one the
// area is resumed and the value goes no further.
void Callbacks::Audio_FadeInMusicArea(const std::string& name, Time time) {
    if (!time) return;
    Audio_ResumeMusicArea(name);
}

void Callbacks::Audio_SetMusicAreaVolume(const std::string& name, double level) {
    if (auto* area = musicArea(name)) area->setVolume(level);
}

void Callbacks::Audio_SeekMusicArea(const std::string& name, double ms) {
    if (auto* area = musicArea(name)) area->seekToPosition(ms);
}

void Callbacks::Audio_SeekMusicAreaRandomly(const std::string& name) {
    if (auto* area = musicArea(name)) area->seekToRandomPosition();
}

bool Callbacks::Audio_IsMusicAreaPlaying(const std::string& name) {
    auto* area = musicArea(name);
    return area && area->isPlaying();
}

void Callbacks::Audio_DestroyMusicArea(const std::string& name) {
    if (auto* a = audio()) a->destroyMusicArea(name);
}

// Names in `except` must match exactly; with an empty list every area of the table is stopped.
void Callbacks::Audio_StopAllMusicAreas(Time, const std::vector<std::string>& except) {
    auto* a = audio();
    if (!a) return;
    for (const auto& name : namesOf(a->musicAreas()))
        if (std::find(except.begin(), except.end(), name) == except.end()) Audio_StopMusicArea(name);
}

// The manager ignores a name whose area object is already gone, so a second call has nothing to do
// for it.
void Callbacks::Audio_DestroyAllMusicAreas() {
    auto* a = audio();
    if (!a) return;
    for (const auto& name : namesOf(a->musicAreas())) a->destroyMusicArea(name);
}

// `force` skips the scene check here and is also handed to the area. Without it, an area that does
// not belong in the scene is left as it is and not stopped.
void Callbacks::Audio_PlaySoundArea(const std::string& name, bool force) {
    auto* area = soundArea(name);
    if (area && (force || area->shouldBePlaying())) area->play(force);
}

void Callbacks::Audio_StopSoundArea(const std::string& name) {
    if (auto* area = soundArea(name)) area->stop();
}

void Callbacks::Audio_PauseSoundArea(const std::string& name) {
    if (auto* area = soundArea(name)) area->pause();
}

void Callbacks::Audio_ResumeSoundArea(const std::string& name) {
    if (auto* area = soundArea(name)) area->resume();
}

void Callbacks::Audio_StopAllSoundAreas() {
    auto* a = audio();
    if (!a) return;
    for (const auto& name : namesOf(a->soundAreas())) Audio_StopSoundArea(name);
}

void Callbacks::Audio_DestroySoundArea(const std::string& name) {
    if (auto* a = audio()) a->destroySoundArea(name);
}

void Callbacks::Audio_DestroyAllSoundAreas() {
    auto* a = audio();
    if (!a) return;
    for (const auto& name : namesOf(a->soundAreas())) a->destroySoundArea(name);
}

// Three answers: true or false for a known area, null when the area or the manager does not exist.
// Callers must not read null as a plain false.
json Callbacks::Audio_ShouldSoundAreaBePlaying(const std::string& name,
                                               const std::optional<std::string>& scene) {
    auto* area = soundArea(name);
    return area ? json(area->shouldBePlaying(scene)) : json();
}

json Callbacks::Audio_GetSoundAreaScenes() {
    auto* a = audio();
    return a ? a->soundAreaScenes() : json();
}

// Names come from the table in its key order.
std::vector<std::string> Callbacks::Audio_GetSoundAreaNames() {
    auto* a = audio();
    return a ? namesOf(a->soundAreas()) : std::vector<std::string>{};
}

}  // namespace adventure
