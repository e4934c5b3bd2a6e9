// What the physics costs the frame loop: one fixed step of a pile of boxes and balls falling
// onto a floor and into each other, with the objects following their bodies (no drawing), and the
// outlines of the hybrid draw mode added to a draw list.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine_support.h"
#include "platform/display/draw_context.h"
#include "platform/display/font_cache.h"

namespace {

// A floor and `bodies` boxes and balls in rows above it, in a group of their own.
platform::GroupPtr buildPile(platform::Runtime& rt, int bodies) {
    auto& d = rt.display();
    auto& physics = rt.physics();
    physics.start(false);
    auto root = d.newGroup();
    physics.addBody(d.newRect(root.get(), 240, 310, 480, 20), "static", nlohmann::json::object());
    for (int i = 0; i < bodies; ++i) {
        float x = 20 + static_cast<float>((i * 37) % 440), y = 280 - static_cast<float>(i / 20) * 14;
        auto r = d.newRect(root.get(), x, y, 12, 12);
        physics.addBody(r, "dynamic",
                        i % 2 ? nlohmann::json{{"radius", 6}} : nlohmann::json{{"bounce", 0.1}});
    }
    return root;
}

// Bodies that keep moving: the pile is built again before it can come to rest and fall asleep.
void BM_PhysicsStep(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    auto rt = benchsupport::makeRuntime();
    if (!rt) return state.SkipWithError("no runtime");
    auto pile = buildPile(*rt, bodies);
    int steps = 0;
    for (auto _ : state) {
        rt->physics().step();
        if (++steps % 40 == 0) {
            state.PauseTiming();
            pile->removeSelf();
            rt->physics().stop();
            pile = buildPile(*rt, bodies);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PhysicsStep)->Arg(30)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_PhysicsHybridOutlines(benchmark::State& state) {
    auto rt = benchsupport::makeRuntime();
    if (!rt) return state.SkipWithError("no runtime");
    auto pile = buildPile(*rt, 200);
    rt->physics().setDrawMode(platform::PhysicsDrawMode::Hybrid);
    platform::DrawList list;
    for (auto _ : state) {
        list.clear();
        platform::DrawContext context{list, rt->display().fonts()};
        rt->physics().drawDebug(context);
        list.finish();
        benchmark::DoNotOptimize(list.vertices.data());
    }
}
BENCHMARK(BM_PhysicsHybridOutlines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
