// Taking a photograph of a room: the capture, the full photo and its thumbnail written as JPEG,
// the flags and events; and the save image a game save takes.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "bench_support.h"

namespace {

using adventure::Callbacks;
using benchsupport::writeText;
using nlohmann::json;

struct PhotoEngine : benchsupport::BenchGame {
    PhotoEngine() {
        json room = json::array();
        // A room of a backdrop and forty props, one of them kept out of the picture.
        room.push_back(
            {{"name", "wall"},
             {"visual",
              {{"type", "shape"}, {"width", 480}, {"height", 320}, {"fillColour", {0.4, 0.3, 0.2}}}}});
        for (int i = 0; i < 40; ++i)
            room.push_back({{"name", "prop" + std::to_string(i)},
                            {"ignoredByCamera", i == 0},
                            {"visual",
                             {{"type", "shape"},
                              {"x", (i % 8) * 50 - 175},
                              {"y", (i / 8) * 50 - 100},
                              {"width", 30},
                              {"height", 30},
                              {"fillColour", {0.1 * (i % 10), 0.5, 0.8}}}}});
        writeText(res / "game/content/layouts/game/room1/scene.layout", room.dump());
        writeText(res / "game/content/data/scenes.dat",
                  json{{"default", {{"aliases", {{"room1", "game/room1"}}}}}}.dump());
        writeText(res / "game/content/data/game.dat",
                  json{{"default", {{"camera", {{"photoQuality", 1}, {"thumbnailQuality", 0.25}}}}}}.dump());
        start();
        if (!rt) return;
        makeGame();
        game->load(1);
        game->changeScene("room1", 0.0);
        frames(3);
    }
};

void BM_PhotoOfARoom(benchmark::State& state) {
    PhotoEngine engine;
    if (!engine.game) return state.SkipWithError("no game");
    for (auto _ : state) {
        // Without flash and fly-in: what the frame of the shot does.
        Callbacks::PhotoAlbum_TakePhoto(true, true);
        state.PauseTiming();
        Callbacks::PhotoAlbum_DeleteAllPhotos();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PhotoOfARoom)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SaveImageOfASlot(benchmark::State& state) {
    PhotoEngine engine;
    if (!engine.game) return state.SkipWithError("no game");
    for (auto _ : state) Callbacks::PhotoAlbum_TakePhoto(true, true, "saveImage.jpg", std::nullopt, true);
}
BENCHMARK(BM_SaveImageOfASlot)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
