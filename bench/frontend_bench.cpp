// A later launch (slot 1 saved before) to the main menu of the shipped game, headless on the virtual
// clock: start-up, the splash screen's two seconds, the tap-to-continue screen and its tap, the
// menu's fade-in. The frames counter is the virtual time the chain takes; the figures are what
// those frames cost. (A first launch asks the played-before question and goes into play instead.)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "bench_support.h"
#include "platform/app/runtime.h"

namespace {

std::string primary(const adventure::Game& game) {
    auto scene = game.getCurrentScene();
    return scene ? scene->getName() : "";
}

// Steps until the primary scene is `name`; answers the frames it took, or -1 past the limit.
int stepUntil(platform::Runtime& rt, const adventure::Game& game, const std::string& name, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
        if (primary(game) == name) return frame;
        rt.step();
    }
    return -1;
}

void BM_LaunchToTheMainMenu(benchmark::State& state) {
    setenv("ADVENTURE_QUIET", "1", 1);
    long frames = 0;
    double startMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto docs = benchsupport::freshDir("docs");
        platform::RuntimeOptions o;
        o.resources = ADVENTURE_SAMPLE_RESOURCES;  // the sample game
        o.headless = true;
        o.documents = docs;
        o.width = 480, o.height = 320;
        if (auto earlier = platform::Runtime::create(o)) {
            adventure::Game played(*earlier);
            adventure::Callbacks::Game_Load(1);
            adventure::Callbacks::Game_Save(true);
        }
        state.ResumeTiming();
        auto rt = platform::Runtime::create(o);
        if (!rt) {
            state.SkipWithError("no headless engine");
            break;
        }
        const auto before = std::chrono::steady_clock::now();
        auto game = std::make_unique<adventure::Game>(*rt);
        startMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
        int toTap = stepUntil(*rt, *game, "tapToContinue", 600);
        // Past the screen's fade-in, as a player would tap.
        rt->step();
        auto caption = game->getCurrentScene() ? game->getCurrentScene()->getElement("tapAnywhere") : nullptr;
        if (toTap < 0 || !caption) {
            state.SkipWithError("the chain did not reach the tap-to-continue screen");
            break;
        }
        caption->press();
        int toMenu = stepUntil(*rt, *game, "mainMenu", 600);
        if (toMenu < 0) {
            state.SkipWithError("the chain did not reach the main menu");
            break;
        }
        // The menu's fade-in.
        for (int i = 0; i < 20; ++i) rt->step();
        frames = toTap + 1 + toMenu + 20;
        game.reset();
        rt.reset();
        std::error_code ec;
        std::filesystem::remove_all(docs, ec);
    }
    state.counters["frames"] = static_cast<double>(frames);
    // Wall time of the game's start-up alone, of the last launch.
    state.counters["startupMs"] = startMs;
}

}  // namespace

BENCHMARK(BM_LaunchToTheMainMenu)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
