// What moving things cost: a frame with a 1,000-particle emitter (simulation, batching and drawing
// headless at 960x640), the emitter's share alone, and a room of playing sprites.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "bench_support.h"
#include "engine_support.h"

using namespace platform;

namespace {

// A soft white dot and a strip of eight frames, written into a fresh resource folder.
std::filesystem::path makeResources() {
    auto dir = benchsupport::freshDir("anim");
    PixelBuffer dot{32, 32, std::vector<uint8_t>(32 * 32 * 4), false};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float d = std::hypot(x - 15.5f, y - 15.5f) / 16.f;
            uint8_t* p = &dot.rgba[static_cast<size_t>(y * 32 + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(255 * std::clamp(1 - d, 0.f, 1.f));
        }
    Display::savePixels(dot, dir / "dot.png");
    PixelBuffer strip{256, 32, std::vector<uint8_t>(256 * 32 * 4, 200), false};
    Display::savePixels(strip, dir / "strip.png");
    return dir;
}

struct Rig {
    std::filesystem::path res = makeResources();
    std::unique_ptr<Runtime> rt;
    Rig() {
        RuntimeOptions o = benchsupport::runtimeOptions();
        o.resources = res;
        rt = benchsupport::makeRuntime(o);
    }
    ~Rig() {
        rt.reset();
        std::filesystem::remove_all(res);
    }
    std::shared_ptr<EmitterObject> thousand() {
        nlohmann::json fx{{"textureFileName", "dot.png"},
                          {"maxParticles", 1000},
                          {"particleLifespan", 2},
                          {"speed", 90},
                          {"speedVariance", 40},
                          {"angleVariance", 180},
                          {"gravityy", 40},
                          {"startParticleSize", 12},
                          {"finishParticleSize", 4},
                          {"rotationEnd", 180},
                          {"startColorRed", 1},
                          {"startColorGreen", 0.6},
                          {"startColorBlue", 0.2},
                          {"finishColorAlpha", 0},
                          {"blendFuncSource", 770},
                          {"blendFuncDestination", 1}};
        auto e = rt->display().newEmitter(nullptr, fx, "");
        e->setPosition(480, 320);
        for (int i = 0; i < 150; ++i) rt->step();  // to the steady state
        return e;
    }
};

// A whole frame: timers, the emitter's step, the draw list and the software GL drawing it.
void BM_EmitterFrame(benchmark::State& state) {
    Rig rig;
    auto e = rig.thousand();
    for (auto _ : state) rig.rt->step();
    state.counters["particles"] = e->particleCount();
}
BENCHMARK(BM_EmitterFrame)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The engine's own share: one simulation step and the emitter's batch, without the GPU.
void BM_EmitterStepAndBatch(benchmark::State& state) {
    Rig rig;
    auto e = rig.thousand();
    double now = rig.rt->clock().now();
    DrawList list;
    for (auto _ : state) {
        e->advance(now += Clock::kFrameMs);
        list.clear();
        rig.rt->display().buildDrawList(rig.rt->display().stage(), list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["particles"] = e->particleCount();
}
BENCHMARK(BM_EmitterStepAndBatch)->Unit(benchmark::kMicrosecond);

// A room of sprites all playing.
void BM_SpritesFrame(benchmark::State& state) {
    Rig rig;
    Display& d = rig.rt->display();
    auto sheet = d.newImageSheet("strip.png", nlohmann::json{{"width", 32}, {"height", 32}});
    for (int i = 0; i < state.range(0); ++i) {
        auto s = d.newSprite(nullptr, sheet, nlohmann::json{{"count", 8}, {"time", 400 + i % 7 * 50}});
        s->setPosition(static_cast<float>(i * 37 % 900), static_cast<float>(i * 53 % 600));
        s->play();
    }
    for (int i = 0; i < 10; ++i) rig.rt->step();
    for (auto _ : state) rig.rt->step();
}
BENCHMARK(BM_SpritesFrame)->Arg(100)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
