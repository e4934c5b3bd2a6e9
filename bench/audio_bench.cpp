// The audio manager's costs in a running game, headless (dummy device, virtual clock): sixteen
// effects started in one frame, that frame included, with their handles already loaded; and the
// first play of a name, which reads and decodes its file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/audio/core.h"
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

}  // namespace

BENCHMARK_MAIN();
