// Cost of the content loader reading and registering the whole of the sample game's data, of an
// image sheet built on request, and of a frame of the sample's street while the screen shakes,
// against the same frame still. Headless.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/assets/core.h"
#include "adventure/managers/scene/core.h"
#include "adventure/managers/shaker/core.h"
#include "bench_support.h"
#include "game/sampleScripts.h"
#include "platform/app/runtime.h"

namespace fs = std::filesystem;

namespace {

// The sample game on the build's resources, in a documents folder of its own.
struct SampleGame {
    fs::path docs = benchsupport::freshDir("docs");
    std::unique_ptr<platform::Runtime> rt;
    std::unique_ptr<adventure::Game> game;
    SampleGame() {
        setenv("ADVENTURE_QUIET", "1", 1);
        platform::RuntimeOptions o;
        o.resources = ADVENTURE_SAMPLE_RESOURCES;  // the sample game
        o.headless = true;
        o.documents = docs;
        rt = platform::Runtime::create(o);
        if (!rt) return;
        game = std::make_unique<adventure::Game>(*rt);
        sample::registerSceneScripts(game->getManager<adventure::SceneManager>("scene")->scripts());
    }
    ~SampleGame() {
        game.reset();
        rt.reset();
        std::error_code ec;
        fs::remove_all(docs, ec);
    }
};

// Reading the data files, defining the filters, and one registration pass.
void BM_ContentLoaderFullLoad(benchmark::State& state) {
    SampleGame sample;
    if (!sample.game) return state.SkipWithError("no runtime");
    for (auto _ : state) {
        adventure::Assets assets(*sample.game);
        benchmark::DoNotOptimize(assets.imageSheets().size());
    }
}
BENCHMARK(BM_ContentLoaderFullLoad)->Unit(benchmark::kMicrosecond);

// What the inventory pays for each icon it shows: a new sheet of "inventoryIcons". Textures are
// shared only while something holds them: with the argument 1 an icon on screen holds the strip,
// as while the inventory is open; with 0 every sheet decodes the picture again.
void BM_GetImageSheet(benchmark::State& state) {
    SampleGame sample;
    if (!sample.game) return state.SkipWithError("no runtime");
    auto shown = state.range(0) ? adventure::Callbacks::Assets_GetImageSheet("inventoryIcons") : std::nullopt;
    for (auto _ : state)
        benchmark::DoNotOptimize(adventure::Callbacks::Assets_GetImageSheet("inventoryIcons"));
}
BENCHMARK(BM_GetImageSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One frame of the street, drawn in full; with the argument 1 the screen shakes throughout, so
// every other frame moves the whole stage.
void BM_StreetFrame(benchmark::State& state) {
    SampleGame sample;
    if (!sample.game) return state.SkipWithError("no runtime");
    sample.game->changeScene("start", 0.0);
    for (int i = 0; i < 10; ++i) sample.rt->step();
    if (state.range(0)) adventure::Callbacks::Shaker_ShakeScene();
    for (auto _ : state) {
        sample.rt->step();
        benchmark::DoNotOptimize(sample.rt->renderer().readPixels(nullptr, 0, 0, 1, 1));
    }
    if (auto* shaker = sample.game->getManager<adventure::Shaker>("shaker")) shaker->stop();
}
BENCHMARK(BM_StreetFrame)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
