// Frame cost of the engine headless at 960x640, start-up to the first drawn frame, and the CPU an
// idle room costs in a paced window.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine_support.h"

using namespace platform;

namespace {

std::unique_ptr<Runtime> makeRuntime(bool headless) {
    RuntimeOptions o = benchsupport::runtimeOptions();
    o.headless = headless;
    return benchsupport::makeRuntime(o);
}

// Every frame moves one object, so every frame is drawn.
void BM_Frame(benchmark::State& state) {
    auto rt = makeRuntime(true);
    benchsupport::populateRoom(*rt, static_cast<int>(state.range(0)));
    auto mover = rt->display().newRect(nullptr, 0, 0, 4, 4);
    rt->step();
    float x = 0;
    for (auto _ : state) {
        mover->setX(x += 1);
        rt->step();
    }
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Frame)->Arg(50)->Arg(100)->Arg(500)->Arg(5000)->MeasureProcessCPUTime()->Unit(
    benchmark::kMillisecond);

// The engine's own share of a drawn frame: flattening the tree into batches, without the GPU.
void BM_BuildDrawList(benchmark::State& state) {
    auto rt = makeRuntime(true);
    benchsupport::populateRoom(*rt, static_cast<int>(state.range(0)));
    rt->step();
    DrawList list;
    for (auto _ : state) {
        list.clear();
        rt->display().buildDrawList(rt->display().stage(), list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["batches"] = static_cast<double>(list.batches.size());
}
BENCHMARK(BM_BuildDrawList)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A capture of the whole screen into a new image, as a scene change takes it.
void BM_CaptureScreen(benchmark::State& state) {
    auto rt = makeRuntime(true);
    benchsupport::populateRoom(*rt, 100);
    rt->step();
    for (auto _ : state) {
        auto img = rt->display().captureScreen();
        benchmark::DoNotOptimize(img.get());
        img->removeSelf();
    }
}
BENCHMARK(BM_CaptureScreen)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// An unchanged frame: timers and events run, nothing is drawn.
void BM_IdleFrame(benchmark::State& state) {
    auto rt = makeRuntime(true);
    benchsupport::populateRoom(*rt, 100);
    rt->step();
    for (auto _ : state) rt->step();
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto rt = makeRuntime(true);
        benchsupport::populateRoom(*rt, 100);
        rt->step();
        benchmark::DoNotOptimize(rt->framesDrawn());
    }
}
BENCHMARK(BM_StartupToFirstFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A paced (not headless) runtime left idle; reports the share of one core it used.
void BM_IdleRoomCpu(benchmark::State& state) {
    auto rt = makeRuntime(false);
    if (!rt) {
        state.SkipWithError("no window");
        return;
    }
    benchsupport::populateRoom(*rt, 100);
    rt->run(2);
    for (auto _ : state) {
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        auto start = std::chrono::steady_clock::now();
        rt->run(static_cast<long>(state.range(0)) * 60);
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        getrusage(RUSAGE_SELF, &after);
        auto secs = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        double cpu =
            secs(after.ru_utime) - secs(before.ru_utime) + secs(after.ru_stime) - secs(before.ru_stime);
        state.counters["cpu_percent"] = 100 * cpu / wall;
    }
}
BENCHMARK(BM_IdleRoomCpu)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
