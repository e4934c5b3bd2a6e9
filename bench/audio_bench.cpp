// The audio manager's costs in a running game, headless (dummy device, virtual clock): sixteen
// effects started in one frame, that frame included, with their handles already loaded; the first
// play of a name, which reads and decodes its file; and the areas' hand-over of a scene change
// between two rooms, each with its own music area and sound areas.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "adventure/adventureEvent.h"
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

// Two rooms of a few elements; each has a music area and four sound areas of its own, one more area
// plays by a scene flag, and "global" plays in both: twelve sound areas in all.
struct AreaRooms : benchsupport::BenchGame {
    static constexpr int kPerRoom = 4;
    AreaRooms() {
        using nlohmann::json;
        benchsupport::writeText(res / "game/config", "{}");
        json soundAreas = {{"global", {{"type", "sequential"}, {"sounds", {"effect0"}}}}};
        json scenes = json::object();
        json musicAreas = json::object();
        json aliases = json::object();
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
        benchsupport::writeText(data / "soundAreas.dat", json{{"default", soundAreas}}.dump());
        benchsupport::writeText(data / "soundAreaScenes.dat", json{{"default", scenes}}.dump());
        benchsupport::writeText(data / "musicAreas.dat", json{{"default", musicAreas}}.dump());
        benchsupport::writeText(data / "scenes.dat", json{{"default", {{"aliases", aliases}}}}.dump());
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
        Callbacks::Game_IsInFrontEnd(false);
        game->changeScene("room1", 0.0);
        frames(3);
        handOver("room1");
        frames(2);
    }
    // What a scene change does to the areas: the new scene's load clears every stopped mark, its
    // sound areas are judged for it (the others stopped), and the music hands over.
    void handOver(const std::string& to) {
        const std::string from = to == "room1" ? "room2" : "room1";
        adventure::announce(game->events(), "scene", "loaded");
        game->getCurrentScene()->updateSoundAreas("game/" + to);
        Callbacks::Audio_StopMusicArea(from);
        Callbacks::Audio_PlayMusicArea(to);
    }
    // Channels that play, to tell that the hand-over took effect.
    int playing() {
        int n = 0;
        for (int c = 1; c <= platform::Audio::kChannels; ++c) n += rt->audio().isPlaying(c) ? 1 : 0;
        return n;
    }
};

void BM_AreaHandOverOfASceneChange(benchmark::State& state) {
    AreaRooms rooms;
    if (!rooms.game) return state.SkipWithError("no audio device");
    // Each room's areas: four of two sounds (two simultaneous), the flagged one, global, its music.
    const int expected = 2 * 2 + 2 + 1 + 1 + 1;
    if (rooms.playing() != expected) return state.SkipWithError("room1's areas did not all start");
    bool toSecond = true;
    for (auto _ : state) {
        rooms.handOver(toSecond ? "room2" : "room1");
        state.PauseTiming();
        rooms.frames(1);  // the pending starts fire
        if (rooms.playing() != expected) return state.SkipWithError("the hand-over did not take");
        toSecond = !toSecond;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AreaHandOverOfASceneChange)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The same with the frame in which the new areas start: timers fire, sounds are played, the frame
// is drawn (a small room at 480x320).
void BM_AreaHandOverAndItsFrame(benchmark::State& state) {
    AreaRooms rooms;
    if (!rooms.game) return state.SkipWithError("no audio device");
    bool toSecond = true;
    for (auto _ : state) {
        rooms.handOver(toSecond ? "room2" : "room1");
        rooms.frames(1);
        toSecond = !toSecond;
    }
}
BENCHMARK(BM_AreaHandOverAndItsFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
