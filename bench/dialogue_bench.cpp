// The dialogue manager's costs in a running game, headless: starting a block of three lines with a
// face (the blocker and the first line's bar built), a skip to the next line, and the answer step
// from the panel's row to the reply.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/hud.h"
#include "bench_support.h"
#include "platform/app/runtime.h"
#include "platform/image/pixel_format.h"

namespace fs = std::filesystem;
using adventure::Callbacks;
using nlohmann::json;

namespace {

using benchsupport::writeText;

struct DialogueEngine : benchsupport::BenchGame {
    DialogueEngine() {
        writeText(res / "adventure/scenes/hud/scene.layout", "[]");
        json room = json::array(
            {{{"name", "wall"},
              {"visual",
               {{"type", "shape"}, {"width", 480}, {"height", 320}, {"fillColour", {0.4, 0.3, 0.2}}}}}});
        writeText(res / "game/content/layouts/game/room1/scene.layout", room.dump());
        writeText(res / "game/content/data/scenes.dat",
                  json{{"default", {{"aliases", {{"room1", "game/room1"}}}}}}.dump());
        json blocks = {
            {"three",
             {{"face", "npc.png"},
              {"question",
               {"The lamp oil is nearly gone, I'm afraid.", "The cellar stairs are steep and dark.",
                "Whoever goes down there without a light will not find the old chest."}},
              {"answers", {"I need a lamp for the cellar.", {"Never mind.", "Goodbye."}}}}}};
        writeText(res / "game/content/data/dialogues.dat", blocks.dump());
        start();
        if (!rt) return;
        std::vector<uint8_t> pixels(55 * 55 * 4, 200);
        rt->display().newTexture("game/content/images/faces/npc.png", platform::PixelFormat::Rgba, 55, 55,
                                 pixels);
        makeGame();
        game->changeScene("room1", 0.0);
        game->createHud();
        game->getHud()->show();
        for (int i = 0; i < 5; ++i) rt->step();
    }
    bool ready() const { return game && game->getHud(); }
    // A frame between steps, outside the measure, as play has. Headless, every message bar leaves
    // some 200 KB behind in the process, so the cases run a fixed number of times.
    void frame(benchmark::State& state) {
        state.PauseTiming();
        rt->step();
        state.ResumeTiming();
    }
};

void BM_DialogueStartBlock(benchmark::State& state) {
    DialogueEngine engine;
    if (!engine.ready()) return state.SkipWithError("no game");
    for (auto _ : state) {
        Callbacks::Dialogue_StartConversationBlock("three");
        benchmark::DoNotOptimize(engine.game->getHud()->messageBar()->contentBounds());
        engine.frame(state);
    }
}
BENCHMARK(BM_DialogueStartBlock)->Iterations(400)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_DialogueSkipToTheNextLine(benchmark::State& state) {
    DialogueEngine engine;
    if (!engine.ready()) return state.SkipWithError("no game");
    Callbacks::Dialogue_StartConversationBlock("three");
    int line = 1;
    for (auto _ : state) {
        // Lines two and three, then the block again from its first line.
        if (line == 3) {
            Callbacks::Dialogue_StartConversationBlock("three");
            line = 1;
        } else {
            Callbacks::Dialogue_SkipCurrentSentence();
            ++line;
        }
        benchmark::DoNotOptimize(engine.game->getHud()->messageBar()->contentBounds());
        engine.frame(state);
    }
}
BENCHMARK(BM_DialogueSkipToTheNextLine)
    ->Iterations(400)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

// The pick itself: the row's press and release, the panel and the line removed, the count and the
// reply. Opening the panel is not counted.
void BM_DialoguePick(benchmark::State& state) {
    DialogueEngine engine;
    if (!engine.ready()) return state.SkipWithError("no game");
    auto& hud = *engine.game->getHud();
    int replies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Callbacks::Dialogue_StartConversationBlock("three", [&](const std::string&, int) { ++replies; });
        for (int i = 0; i < 3; ++i) Callbacks::Dialogue_SkipCurrentSentence();
        while (hud.answerRows().empty()) engine.rt->step();
        platform::Rect r = hud.answerRows()[0]->contentBounds();
        state.ResumeTiming();
        engine.rt->input().touch("began", 0, r.xMin + 5, (r.yMin + r.yMax) / 2);
        engine.rt->input().touch("ended", 0, r.xMin + 5, (r.yMin + r.yMax) / 2);
    }
    state.counters["replies"] = replies;
}
BENCHMARK(BM_DialoguePick)->Iterations(100)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
