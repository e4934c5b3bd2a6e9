// The HUD's costs in a running game, headless: building and laying out a message of 200
// characters, a drawn frame of a room with the message bar and the cinematic bars shown, and the
// per-frame pass that decides which of its buttons show.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "adventure/game.h"
#include "adventure/hud.h"
#include "adventure/managers/photoAlbum/core.h"
#include "bench_support.h"
#include "platform/app/runtime.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using benchsupport::writeText;

// Both message benchmarks show this same text, so their figures concern the same wrapping.
const std::string kText200 =
    "The shopkeeper leans over the counter and whispers that the cellar stairs are steep, the lamp "
    "oil is nearly gone, and whoever goes down there without a light will not find the old chest.";

// Writes a small HUD layout, one room and the alias table into the resource folder, then starts
// the runtime and the game on them. If the runtime does not start, the constructor returns before
// making the game, which is why each benchmark tests the game and its HUD before going on.
struct HudEngine : benchsupport::BenchGame {
    explicit HudEngine(bool withButtons = false) {
        json bar = {{"type", "shape"}, {"width", 1200}, {"height", 60}, {"isVisible", false}};
        json hud = json::array({{{"name", "sceneBlocker"},
                                 {"visual",
                                  {{"type", "shape"},
                                   {"width", 1200},
                                   {"height", 800},
                                   {"alpha", 0.01},
                                   {"isVisible", false}}}}});
        // The two bars share the name blackBar and differ only in y. Each push copies the object,
        // so changing y for the second leaves the first at -150.
        for (int y : {-150, 150}) {
            bar["y"] = y;
            hud.push_back({{"name", "blackBar"}, {"visual", bar}});
        }
        if (withButtons) {
            // Sixteen shapes 24 wide are set 25 apart, from x = -200 to x = 175, which leaves a
            // gap of one unit between neighbours.
            float x = -200;
            for (const char* name :
                 {"home", "settings", "back", "left", "right", "inventory", "photoAlbum", "camera", "hints",
                  "skipPuzzle", "skipDialogue", "buildLabel", "inventory-tooltip", "camera-tooltip",
                  "photoAlbum-tooltip", "combine-tooltip"}) {
                hud.push_back(
                    {{"name", name},
                     {"visual", {{"type", "shape"}, {"x", x}, {"y", -140}, {"width", 24}, {"height", 24}}}});
                x += 25;
            }
        }
        writeText(res / "adventure/scenes/hud/scene.layout", hud.dump());
        json room = json::array(
            {{{"name", "wall"},
              {"visual",
               {{"type", "shape"}, {"width", 480}, {"height", 320}, {"fillColour", {0.4, 0.3, 0.2}}}}}});
        writeText(res / "game/content/layouts/game/room1/scene.layout", room.dump());
        // The alias must match the folder of the layout written above: room1 leads to game/room1,
        // and the scene change below asks for it by the alias.
        writeText(res / "game/content/data/scenes.dat",
                  json{{"default", {{"aliases", {{"room1", "game/room1"}}}}}}.dump());
        start();
        if (!rt) return;
        makeGame();
        game->changeScene("room1", 0.0);
        game->createHud();
        game->getHud()->show();
        // These frames run during construction, so they stay out of the timed loops.
        for (int i = 0; i < 5; ++i) rt->step();
    }
    // Dereferences without a check; callers must first have seen that getHud() is not null.
    adventure::Hud& hud() { return *game->getHud(); }
};

// No frame is stepped in the loop, so drawing is not part of this figure.
void BM_HudMessage200Characters(benchmark::State& state) {
    HudEngine engine;
    if (!engine.game || !engine.game->getHud()) return state.SkipWithError("no game");
    for (auto _ : state) {
        engine.hud().createMessage(kText200);
        // Reading the bounds lays the wrapped text out.
        benchmark::DoNotOptimize(engine.hud().messageBar()->contentBounds());
    }
}
BENCHMARK(BM_HudMessage200Characters)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Every frame moves the room's wall by a point, so every frame is drawn.
void BM_HudFrameWithMessageAndCinematicBars(benchmark::State& state) {
    HudEngine engine;
    if (!engine.game || !engine.game->getHud()) return state.SkipWithError("no game");
    engine.hud().startCinematic();
    engine.hud().createMessage(kText200);
    // The message and the bars are set up and stepped once before timing, so the loop measures
    // frames and not their creation.
    engine.rt->step();
    auto wall = engine.game->getCurrentSceneVisual();
    float x = 0;
    for (auto _ : state) {
        // x runs 1, 2, up to 11, then back to 0, so it differs from the previous frame's value on
        // every pass.
        wall->setX(x = x > 10 ? 0 : x + 1);
        engine.rt->step();
    }
    state.counters["drawn"] = static_cast<double>(engine.rt->framesDrawn());
}
BENCHMARK(BM_HudFrameWithMessageAndCinematicBars)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The rules read everything afresh; the count of the slot's photographs (0 and 50 here) is kept
// by the album between its changes.
void BM_HudButtonRules(benchmark::State& state) {
    HudEngine engine(true);
    if (!engine.game || !engine.game->getHud()) return state.SkipWithError("no game");
    // Adding i gives each photograph its own file name; with an argument of 0 nothing is written.
    for (int i = 0; i < state.range(0); ++i)
        writeText(engine.docs / "photos/0/full" / (std::to_string(1700000000 + i) + ".jpg"), "jpeg");
    // The files went straight to disk after the game had started, so any count the album already
    // holds must be dropped or the rules could run on the old number.
    if (auto* album = engine.game->getManager<adventure::PhotoAlbum>("photoAlbum")) album->forgetPhotoCount();
    engine.game->setFlag("EnableHudTooltips", true);
    // Calls the HUD's update directly instead of stepping the runtime, which keeps the rest of a
    // frame out of the time.
    for (auto _ : state) engine.hud().update();
}
BENCHMARK(BM_HudButtonRules)->Arg(0)->Arg(50)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
