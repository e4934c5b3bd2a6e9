// The audio manager's costs in a running game, headless (dummy device, virtual clock): sixteen
// effects started in one frame, that frame included, with their handles already loaded; the first
// play of a name, which reads and decodes its file; and the areas' hand-over of a scene change
// between two rooms, each with its own music area and sound areas.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/audio/core.h"
#include "adventure/scene.h"
#include "bench_support.h"
#include "platform/app/runtime.h"
#include "support/wav.h"

namespace fs = std::filesystem;

namespace {

using adventure::Callbacks;

constexpr int kSounds = 16;

std::string soundName(int i) { return "effect" + std::to_string(i); }

struct AudioEngine : benchsupport::BenchGame {
    AudioEngine() {
        benchsupport::writeText(res / "game/config", "{}");
        // Half a second each, at the device's rate, like the game's effects.
        for (int i = 0; i < kSounds; ++i)
            testsupport::writeWav(res / "game/content/sounds" / (soundName(i) + ".wav"), 500, 44100, 1,
                                  300 + 40 * i);
        start();
        if (!rt || !rt->audio().available()) return;
        makeGame();
        for (int i = 0; i < kSounds; ++i) Callbacks::Audio_RegisterSound(soundName(i), soundName(i) + ".wav");
        rt->step();
    }
    adventure::Audio& audio() { return *game->getManager<adventure::Audio>("audio"); }
};

void BM_Start16SoundsInOneFrame(benchmark::State& state) {
    AudioEngine engine;
    if (!engine.game) return state.SkipWithError("no audio device");
    for (int i = 0; i < kSounds; ++i) Callbacks::Audio_PlaySound(soundName(i));  // loads the handles
    Callbacks::Audio_StopAllChannels();
    engine.rt->step();
    for (auto _ : state) {
        int started = 0;
        for (int i = 0; i < kSounds; ++i) started += Callbacks::Audio_PlaySound(soundName(i)) ? 1 : 0;
        engine.rt->step();
        if (started != kSounds) return state.SkipWithError("a sound did not start");
        state.PauseTiming();
        Callbacks::Audio_StopAllChannels();
        engine.rt->step();  // the stopped plays' completions
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Start16SoundsInOneFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_FirstPlayLoadsTheFile(benchmark::State& state) {
    AudioEngine engine;
    if (!engine.game) return state.SkipWithError("no audio device");
    for (auto _ : state) {
        if (!Callbacks::Audio_PlaySound(soundName(0))) return state.SkipWithError("the sound did not start");
        state.PauseTiming();
        engine.audio().dispose(soundName(0));
        engine.rt->step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPlayLoadsTheFile)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Two rooms of ten shapes. With areas, each room has a music area and five sound areas of its own
// (two simultaneous areas of two sounds, two random ones, one that plays by a scene flag), and
// "global" plays in both: eleven sound areas and two music areas in all. Without, the same rooms
// and no area data, to tell the areas' share of a scene change from the rest of it.
struct AreaRooms : benchsupport::BenchGame {
    static constexpr int kPerRoom = 4;
    bool areas;
    explicit AreaRooms(bool withAreas) : areas(withAreas) {
        using nlohmann::json;
        benchsupport::writeText(res / "game/config", "{}");
        json soundAreas = {{"global", {{"type", "sequential"}, {"sounds", {soundName(0)}}}}};
        json scenes = json::object(), musicAreas = json::object(), aliases = json::object();
        for (int room = 1; room <= 2; ++room) {
            const std::string alias = "room" + std::to_string(room);
            aliases[alias] = "game/" + alias;
            json records = json::array();
            for (int i = 0; i < 10; ++i)
                records.push_back(
                    {{"name", "e" + std::to_string(i)},
                     {"visual", {{"type", "shape"}, {"x", i * 30}, {"width", 20}, {"height", 20}}}});
            benchsupport::writeText(res / "game/content/layouts/game" / alias / "scene.layout",
                                    records.dump());
            json list = json::array();
            for (int i = 0; i < kPerRoom; ++i) {
                const std::string area = alias + "-" + std::to_string(i);
                soundAreas[area] = {{"type", i % 2 ? "random" : "simultaneous"},
                                    {"sounds", {soundName(1 + i), soundName(5 + i)}}};
                list.push_back(area);
            }
            const std::string flagged = alias + "-flagged";
            soundAreas[flagged] = {{"type", "sequential"}, {"sounds", {soundName(9 + room)}}};
            list.push_back({{"area", flagged}, {"flag", "lit"}, {"scene", alias}});  // plays while unset
            scenes[alias] = list;
            musicAreas[alias] = {{"type", "sequential"}, {"music", {soundName(13 + room)}}};
        }
        auto data = res / "game/content/data";
        benchsupport::writeText(data / "scenes.dat", json{{"default", {{"aliases", aliases}}}}.dump());
        if (areas) {
            benchsupport::writeText(data / "soundAreas.dat", json{{"default", soundAreas}}.dump());
            benchsupport::writeText(data / "soundAreaScenes.dat", json{{"default", scenes}}.dump());
            benchsupport::writeText(data / "musicAreas.dat", json{{"default", musicAreas}}.dump());
        }
        for (int i = 0; i < kSounds; ++i) {
            testsupport::writeWav(res / "game/content/sounds" / (soundName(i) + ".wav"), 5000, 44100, 1,
                                  300 + 40 * i);
            testsupport::writeWav(res / "game/content/streams" / (soundName(i) + ".wav"), 5000);
        }
        start();
        if (!rt || !rt->audio().available()) return;
        makeGame();
        for (int i = 0; i < kSounds; ++i) {
            if (i >= 14)
                Callbacks::Audio_RegisterStream(soundName(i), soundName(i) + ".wav");
            else
                Callbacks::Audio_RegisterSound(soundName(i), soundName(i) + ".wav");
        }
        // Without the cross-fade's capture: the change itself, not a picture of the screen.
        Callbacks::Game_SetFlag("game-sceneTransitionsDisabled", true);
        changeTo("room1");
        frames(2);
    }
    // A scene change as the rooms make it: the new room's load clears every stopped mark and its
    // activation judges each sound area for it; the room hands the music over, as a room's
    // activation hook would.
    void changeTo(const std::string& to) {
        game->changeScene(to, 0.0);
        Callbacks::Audio_StopMusicArea(to == "room1" ? "room2" : "room1");
        Callbacks::Audio_PlayMusicArea(to);
    }
    int playing() {
        int n = 0;
        for (int c = 1; c <= platform::Audio::kChannels; ++c) n += rt->audio().isPlaying(c) ? 1 : 0;
        return n;
    }
};

// Each iteration is one scene change; with the argument "frame" 1, also the frame in which the new
// room's areas start (its timers fire, its sounds are played, the room is drawn at 480x320).
void sceneChanges(benchmark::State& state, bool withAreas) {
    AreaRooms rooms(withAreas);
    if (!rooms.game) return state.SkipWithError("no audio device");
    // A room's areas: two of two sounds at once, two of one, the flagged one, global, its music.
    const int expected = withAreas ? 2 * 2 + 2 + 1 + 1 + 1 : 0;
    if (rooms.playing() != expected) return state.SkipWithError("room1's areas did not all start");
    bool toSecond = true;
    for (auto _ : state) {
        rooms.changeTo(toSecond ? "room2" : "room1");
        if (state.range(0)) rooms.frames(1);
        state.PauseTiming();
        if (!state.range(0)) rooms.frames(1);
        if (rooms.playing() != expected) return state.SkipWithError("the hand-over did not take");
        toSecond = !toSecond;
        state.ResumeTiming();
    }
}

void BM_SceneChangeHandingAreasOver(benchmark::State& state) { sceneChanges(state, true); }
BENCHMARK(BM_SceneChangeHandingAreasOver)
    ->ArgName("frame")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

void BM_SceneChangeWithoutAreas(benchmark::State& state) { sceneChanges(state, false); }
BENCHMARK(BM_SceneChangeWithoutAreas)
    ->ArgName("frame")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

// The pass a scene makes over the areas when nothing changes (an overlay opened or closed, the
// inventory opened): every area judged for the room, none started or stopped.
void BM_SoundAreaPassWithoutChange(benchmark::State& state) {
    AreaRooms rooms(true);
    if (!rooms.game) return state.SkipWithError("no audio device");
    auto scene = rooms.game->getCurrentScene();
    for (auto _ : state) scene->updateSoundAreas();
    if (rooms.playing() != 9) state.SkipWithError("the pass changed what plays");
}
BENCHMARK(BM_SoundAreaPassWithoutChange)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
