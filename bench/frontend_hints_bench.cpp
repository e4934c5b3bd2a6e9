// Cost of the hints screen's page turn over the sample game: the page rebuilt with its three
// buttons (progress queries, previews, badges) with and without the snapshot a slide starts from,
// and of opening the steps popup, headless.
#include <benchmark/benchmark.h>

#include <memory>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/scene/core.h"
#include "adventure/scene.h"
#include "adventure/scenes/frontend/hints/scene.h"
#include "bench_support.h"
#include "game/sampleScripts.h"
#include "platform/app/runtime.h"

using adventure::Callbacks;

namespace {

struct HintsBench {
    std::filesystem::path docs = benchsupport::freshDir("docs");
    std::unique_ptr<platform::Runtime> rt = [this] {
        platform::RuntimeOptions o;  // the build's resource folder: the sample game
        o.resources = ADVENTURE_SAMPLE_RESOURCES;  // the sample game
        o.headless = true;
        o.width = 480, o.height = 320;
        o.documents = docs;
        return platform::Runtime::create(o);
    }();
    std::unique_ptr<adventure::Game> game = rt ? std::make_unique<adventure::Game>(*rt) : nullptr;
    adventure::HintsScript* hints = nullptr;

    HintsBench() {
        if (!game) return;
        sample::registerSceneScripts(game->getManager<adventure::SceneManager>("scene")->scripts());
        game->changeScene("start", 0.0);
        game->createHud();
        rt->step();
        Callbacks::Game_ShowHints();
        rt->step();
        hints = dynamic_cast<adventure::HintsScript*>(game->getCurrentScene()->getScript());
    }
    ~HintsBench() {
        game.reset();
        rt.reset();
        std::error_code ec;
        std::filesystem::remove_all(docs, ec);
    }
};

void BM_HintsPageRebuilt(benchmark::State& state) {
    HintsBench b;
    if (!b.hints) return state.SkipWithError("no hints screen");
    const bool slide = state.range(0) != 0;
    for (auto _ : state) {
        if (slide) {
            b.hints->createPage(1, "next");
            // Ends the slide at once, so the next turn is not refused.
            Callbacks::Scene_CancelTransition("pageGroup");
            Callbacks::Scene_CancelTransition("pageGroupCapture");
        } else {
            b.hints->createPage(1);
        }
    }
}
BENCHMARK(BM_HintsPageRebuilt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HintsPopupOpenedAndClosed(benchmark::State& state) {
    HintsBench b;
    if (!b.hints) return state.SkipWithError("no hints screen");
    for (auto _ : state) {
        b.hints->displayPuzzle(1);
        Callbacks::Game_CloseOverlayScene("hintsPopup");
        b.rt->step();
    }
}
BENCHMARK(BM_HintsPopupOpenedAndClosed)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
