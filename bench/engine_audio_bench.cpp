// The cost of mixing: 16 channels (and 0 and 1, for the pipeline's own share) for one second of
// output, timed in SDL2_mixer's own mixing.
//
// SDL's "disk" driver writes the output to /dev/null with no delay between buffers, so the audio
// thread mixes back to back as fast as it can instead of keeping pace with a sound card. A post-mix
// hook on that thread notes the output so far, the wall time and the thread's own CPU time; one
// iteration lasts until one second of output (44,100 frames) has been mixed. Wall is that span;
// "cpu_ms" is the audio thread's CPU in it. The voice benchmark times this engine's share alone:
// the per-channel effect that writes each play's samples.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/mixer/mixer_audio.h"
#include "platform/audio/mixer/voice.h"
#include "platform/core/clock.h"

using namespace platform;

namespace {

struct Progress {
    std::mutex lock;
    int64_t bytes = 0;
    double wallMs = 0, cpuMs = 0;
};

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void postMix(void* udata, Uint8*, int len) {
    auto* p = static_cast<Progress*>(udata);
    double cpu = threadCpuMs(), wall = wallMs();
    std::lock_guard<std::mutex> hold(p->lock);
    p->bytes += len, p->cpuMs = cpu, p->wallMs = wall;
}

void BM_MixOneSecond(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    setenv("ADVENTURE_QUIET", "1", 1);
    SDL_Init(0);
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {},
                             nullptr);  // the driver's warning
    Clock clock(true);
    std::filesystem::path res = ADVENTURE_SAMPLE_RESOURCES;
    Files files({res, std::filesystem::temp_directory_path() / "adventure-bench-docs",
                 std::filesystem::temp_directory_path(), std::filesystem::temp_directory_path()});
    {
        MixerAudio mixer(clock, files);
        Audio& audio = mixer;
        AudioHandle tune = audio.loadSound("game/content/sounds/tune.wav");
        if (!tune) {
            state.SkipWithError("no disk audio driver or no game/content/sounds/tune.wav");
            return;
        }
        AudioPlayOptions forever;
        forever.loops = -1;
        for (int i = 0; i < state.range(0); ++i) audio.play(tune, forever);
        for (int c = 1; c <= state.range(0); ++c) audio.setVolume(c, 0.5);

        Progress progress;
        Mix_SetPostMix(postMix, &progress);
        auto snapshot = [&] {
            std::lock_guard<std::mutex> hold(progress.lock);
            return std::tuple(progress.bytes, progress.wallMs, progress.cpuMs);
        };
        while (std::get<0>(snapshot()) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const int64_t second = 44100 * 4;  // 16-bit stereo frames
        double cpuTotal = 0;
        for (auto _ : state) {
            auto [b0, w0, c0] = snapshot();
            int64_t b1 = b0;
            double w1 = w0, c1 = c0;
            while (b1 < b0 + second) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                std::tie(b1, w1, c1) = snapshot();
            }
            // Scaled to exactly one second of output.
            double scale = static_cast<double>(second) / static_cast<double>(b1 - b0);
            state.SetIterationTime((w1 - w0) * scale / 1e3);
            cpuTotal += (c1 - c0) * scale;
        }
        Mix_SetPostMix(nullptr, nullptr);
        state.counters["cpu_ms"] = benchmark::Counter(cpuTotal / static_cast<double>(state.iterations()));
    }
    SDL_Quit();
}
BENCHMARK(BM_MixOneSecond)->Arg(0)->Arg(1)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond);

// This engine's share: 16 voices writing one second of their samples in the mixer's 1,024-frame
// buffers.
void BM_Voices16OneSecond(benchmark::State& state) {
    std::vector<int16_t> samples(44100 * 2 * 3);  // three seconds of stereo
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i * 37) % 20000 - 10000);
    const auto* data = reinterpret_cast<const uint8_t*>(samples.data());
    std::vector<std::unique_ptr<Voice>> voices;
    for (int i = 0; i < 16; ++i)
        voices.push_back(std::make_unique<Voice>(data, samples.size() * 2, 4, -1, i == 0 ? 44100 : 0));
    std::vector<uint8_t> buffer(1024 * 4);
    for (auto _ : state) {
        for (int b = 0; b < 44100 / 1024 + 1; ++b)
            for (auto& v : voices) v->fill(buffer.data(), static_cast<int>(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_Voices16OneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
