// What masks, blurs and saved captures cost headless at 960x640: a full-screen blurred backdrop
// drawn every frame (the inventory's blur size 10, sigma 140), building such a backdrop once (capture,
// blur, capture again), a masked group, and a capture of the screen saved as JPEG.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine_support.h"
#include "platform/app/runtime.h"

using namespace platform;

namespace {

void blurBothWays(DisplayObject& o, float size, float sigma) {
    o.setEffect("filter.blurGaussian");
    o.effectParams()["horizontal"] = {{"blurSize", size}, {"sigma", sigma}};
    o.effectParams()["vertical"] = {{"blurSize", size}, {"sigma", sigma}};
}

// Headless, a frame's rasterising is only done when something waits for it: a frame whose clear
// covers the last one lets the software rasteriser drop the last one unseen, while an offscreen pass
// makes it finish. Reading one pixel back after every frame makes every variant pay for all of its
// pixels, so the figures compare.
void finishFrame(Runtime& rt) { benchmark::DoNotOptimize(rt.renderer().readPixels(nullptr, 0, 0, 1, 1)); }

// Times frames in which one small object moves, so every frame is drawn and paid for in full.
void measureMovingFrames(benchmark::State& state, Runtime& rt) {
    auto mover = rt.display().newRect(nullptr, 0, 0, 4, 4);
    float x = 0;
    // The software rasteriser compiles each shader variant on first use; that is start-up, not frame.
    for (int i = 0; i < 3; ++i) mover->setX(x += 1), rt.step();
    for (auto _ : state) {
        mover->setX(x += 1);
        rt.step();
        finishFrame(rt);
    }
}

// A frame with a blurred capture of the whole screen over the room, redrawn every frame.
// Arguments: blur size and sigma (both ways); -1 draws the capture plainly, for comparison.
void BM_FullScreenBlurFrame(benchmark::State& state) {
    auto rt = benchsupport::makeRuntime();
    benchsupport::populateRoom(*rt, 100);
    rt->step();
    auto cap = rt->display().captureScreen();
    if (state.range(0) >= 0)  // -1: the capture drawn plainly, for comparison
        blurBothWays(*cap, static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
    measureMovingFrames(state, *rt);
}
BENCHMARK(BM_FullScreenBlurFrame)
    ->Args({10, 140})
    ->Args({10, 3})
    ->Args({40, 20})
    ->Args({0, 140})
    ->Args({-1, 0})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The room alone, every pixel paid for: what the figures above add to.
void BM_FinishedFrame(benchmark::State& state) {
    auto rt = benchsupport::makeRuntime();
    benchsupport::populateRoom(*rt, 100);
    measureMovingFrames(state, *rt);
}
BENCHMARK(BM_FinishedFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// What a viewer does once on opening: capture, blur, capture the blurred picture, drop the first.
void BM_BlurredBackdrop(benchmark::State& state) {
    auto rt = benchsupport::makeRuntime();
    benchsupport::populateRoom(*rt, 100);
    rt->step();
    Display& d = rt->display();
    auto once = [&] {
        auto cap = d.captureScreen();
        blurBothWays(*cap, 10, 140);
        auto backdrop = d.captureScreen();
        cap->removeSelf();
        backdrop->removeSelf();
    };
    once();  // compiles the shaders
    for (auto _ : state) {
        auto cap = d.captureScreen();
        blurBothWays(*cap, 10, 140);
        auto backdrop = d.captureScreen();
        cap->removeSelf();
        benchmark::DoNotOptimize(backdrop.get());
        backdrop->removeSelf();
    }
}
BENCHMARK(BM_BlurredBackdrop)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A frame of the room with a masked group of 20 objects scrolling under its mask.
void BM_MaskedGroupFrame(benchmark::State& state) {
    auto rt = benchsupport::makeRuntime();
    benchsupport::populateRoom(*rt, 100);
    Display& d = rt->display();
    PixelBuffer m{200, 100, std::vector<uint8_t>(200 * 100 * 4, 255), false};
    Display::savePixels(m, rt->files().root(BaseDir::Documents) / "bench-mask.png");
    auto mask = d.newMask("bench-mask.png", BaseDir::Documents);
    auto g = d.newGroup();
    g->setPosition(240, 160);
    if (mask && state.range(0)) g->setMask(mask);  // 0: the same group unmasked, for comparison
    auto strip = d.newGroup(g.get());
    for (int i = 0; i < 20; ++i) d.newRect(strip.get(), 0, i * 20.f, 180, 16)->setFillColor({1, 1, 1, 1});
    float y = 0;
    for (int i = 0; i < 3; ++i) strip->setY(y -= 0.5f), rt->step();
    for (auto _ : state) {
        strip->setY(y -= 0.5f);
        if (y < -200) y = 0;
        rt->step();
        finishFrame(*rt);
    }
    state.counters["masked"] = g->mask() ? 1 : 0;
}
BENCHMARK(BM_MaskedGroupFrame)->Arg(1)->Arg(0)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A capture of the whole screen written as a JPEG (quality 0.9) into the temporary folder.
void BM_CaptureSavedAsJpeg(benchmark::State& state) {
    auto rt = benchsupport::makeRuntime();
    benchsupport::populateRoom(*rt, 100);
    rt->step();
    std::string name = "adventure-bench-capture-" + std::to_string(getpid()) + ".jpg";
    for (auto _ : state)
        benchmark::DoNotOptimize(rt->display().saveCapture(nullptr, name, BaseDir::Temporary, 0.9));
    std::error_code ec;
    std::filesystem::remove(rt->files().root(BaseDir::Temporary) / name, ec);
}
BENCHMARK(BM_CaptureSavedAsJpeg)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
