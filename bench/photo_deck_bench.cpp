// The photo deck over a slot of fifty photographs: opening it (the blurred backdrop, the listing,
// the lists and the seven polaroids of the strip) and one frame of a drag across it.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "bench_support.h"

namespace {

using adventure::Callbacks;
using benchsupport::writeText;
using nlohmann::json;

struct DeckEngine : benchsupport::BenchGame {
    DeckEngine() {
        json room = json::array();
        room.push_back(
            {{"name", "wall"},
             {"visual",
              {{"type", "shape"}, {"width", 480}, {"height", 320}, {"fillColour", {0.4, 0.3, 0.2}}}}});
        writeText(res / "game/content/layouts/game/room1/scene.layout", room.dump());
        writeText(
            res / "game/content/layouts/photoDeck/scene.layout",
            json::array(
                {{{"name", "close"},
                  {"visual", {{"type", "shape"}, {"x", 200}, {"y", -140}, {"width", 30}, {"height", 30}}}}})
                .dump());
        writeText(res / "game/config", json{{"photoDeck", {{"layout", "photoDeck"}}}}.dump());
        writeText(res / "game/content/data/scenes.dat",
                  json{{"default", {{"aliases", {{"room1", "game/room1"}}}}}}.dump());
        start();
        if (!rt) return;
        makeGame();
        game->load(1);
        game->changeScene("room1", 0.0);
        frames(3);
        for (int i = 0; i < 50; ++i) Callbacks::PhotoAlbum_TakePhoto(true, true);
    }
    void close() {
        Callbacks::PhotoAlbum_Close();
        frames(20);
    }
};

void BM_OpenDeckWithFiftyPhotos(benchmark::State& state) {
    DeckEngine engine;
    if (!engine.game) return state.SkipWithError("no game");
    for (auto _ : state) {
        Callbacks::PhotoAlbum_Open();
        engine.frames(1);
        state.PauseTiming();
        if (!Callbacks::Game_IsOverlaySceneLoaded("photoDeck"))
            return state.SkipWithError("the deck did not open");
        engine.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDeckWithFiftyPhotos)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// A frame of a finger moving across the strip: the polaroids follow it, are scaled, dimmed and
// ordered, one is replaced at the far end now and then, and the frame is drawn.
void BM_DeckDragFrame(benchmark::State& state) {
    DeckEngine engine;
    if (!engine.game) return state.SkipWithError("no game");
    Callbacks::PhotoAlbum_Open();
    engine.frames(20);
    auto& input = engine.rt->input();
    const float cx = engine.rt->content().centerX(), cy = engine.rt->content().centerY();
    input.touch("began", 0, cx, cy);
    engine.frames(1);
    float x = cx, step = -7;
    for (auto _ : state) {
        x += step;
        if (x < 20 || x > 2 * cx - 20) step = -step;
        input.touch("moved", 0, x, cy);
        engine.frames(1);
    }
    input.touch("ended", 0, x, cy);
    engine.frames(1);
}
BENCHMARK(BM_DeckDragFrame)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
