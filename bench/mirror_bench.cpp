// What a frame of the bathroom mirror's dissolve costs headless at 570x360: a full-screen picture
// under the game's own "blurWobble" filter (a Gaussian blur, then a wobble of the blurred image,
// both at their defaults, as the mirror runs it on the reflection and the rabbit), against the
// same picture drawn plainly.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine_support.h"
#include "platform/app/runtime.h"
#include "platform/display/display.h"

using namespace platform;

namespace {

// The game's definition, as the build installs it.
nlohmann::json mirrorFilterDefinition() {
    std::ifstream in(std::filesystem::path(ADVENTURE_GAME_RESOURCES) /
                     "game/resources/filters/blurWobble.json");
    return nlohmann::json::parse(in, nullptr, false);
}

// Every frame is drawn and waited for: one small object moves, and a pixel is read back.
void BM_MirrorDissolveFrame(benchmark::State& state) {
    RuntimeOptions o = benchsupport::runtimeOptions();
    o.width = 570, o.height = 360;
    auto rt = benchsupport::makeRuntime(o);
    Display& d = rt->display();
    if (!d.defineEffect(mirrorFilterDefinition())) {
        state.SkipWithError("the game's blurWobble definition is not accepted");
        return;
    }
    PixelBuffer pb{570, 360, std::vector<uint8_t>(570 * 360 * 4, 0), false};
    for (size_t i = 0; i < pb.rgba.size(); i += 4) {
        const size_t p = i / 4;
        pb.rgba[i] = static_cast<uint8_t>(p % 570 * 255 / 570);
        pb.rgba[i + 1] = static_cast<uint8_t>(p / 570 * 255 / 360);
        pb.rgba[i + 2] = static_cast<uint8_t>((p % 37) * 7);
        pb.rgba[i + 3] = 255;
    }
    auto picture = d.newImageFromTexture(nullptr, rt->renderer().createTexture(pb), 570, 360);
    picture->setPosition(285, 180);
    if (state.range(0) != 0) picture->setEffect("filter.blurWobble");
    auto mover = d.newRect(nullptr, 0, 0, 4, 4);
    float x = 0;
    // The software rasteriser compiles each shader variant on first use: start-up, not frame.
    for (int i = 0; i < 3; ++i) mover->setX(x += 1), rt->step();
    for (auto _ : state) {
        mover->setX(x += 1);
        rt->step();
        benchmark::DoNotOptimize(rt->renderer().readPixels(nullptr, 0, 0, 1, 1));
    }
}
BENCHMARK(BM_MirrorDissolveFrame)
    ->Arg(1)
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
