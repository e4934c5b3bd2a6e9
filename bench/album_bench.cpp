// Opening the filmstrip album on a slot of 50 photographs: the blurred backdrop, the page of
// thumbnails and the photo view, until the album shows; and paging through it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "bench_support.h"

namespace {

using adventure::Callbacks;
using benchsupport::writeText;
using nlohmann::json;

// An unset variable gives null and an empty one an empty string. Both fall back to the folder
// compiled in, and the pointer is tested before its first character is read.
std::filesystem::path builtResources() {
    const char* env = std::getenv("ADVENTURE_RESOURCES");
    return env && *env ? std::filesystem::path(env)
                       : std::filesystem::path(ADVENTURE_SAMPLE_RESOURCES);
}

// The constructor does its work in a fixed order: files, runtime, game, room, then fifty
// photographs. Without a runtime it returns early and game stays null, which both benchmarks test
// before going on.
struct AlbumEngine : benchsupport::BenchGame {
    AlbumEngine() {
        json room = json::array(
            {{{"name", "wall"},
              {"visual",
               {{"type", "shape"}, {"width", 480}, {"height", 320}, {"fillColour", {0.4, 0.3, 0.2}}}}}});
        writeText(res / "game/content/layouts/game/room1/scene.layout", room.dump());
        writeText(res / "game/content/data/scenes.dat",
                  json{{"default", {{"aliases", {{"room1", "game/room1"}}}}}}.dump());
        writeText(res / "game/content/data/game.dat",
                  json{{"default", {{"camera", {{"thumbnailQuality", 0.25}}}}}}.dump());
        // The album's own layout is copied from the built resources into res, the only resource
        // folder this engine is given. A source that cannot be opened yields an empty copy.
        std::ifstream in(builtResources() / "adventure/scenes/photoAlbum/scene.layout");
        writeText(res / "adventure/scenes/photoAlbum/scene.layout",
                  std::string(std::istreambuf_iterator<char>(in), {}));
        start();
        if (!rt) return;
        makeGame();
        game->load(1);
        game->changeScene("room1", 0.0);
        frames(3);
        for (int i = 0; i < 50; ++i) Callbacks::PhotoAlbum_TakePhoto(true, true);
        frames(70);  // the camera's second of rest
    }
};

void BM_OpenAlbumOf50Photos(benchmark::State& state) {
    AlbumEngine engine;
    // The null test comes first, so the photo count is asked for only when there is a game.
    if (!engine.game || Callbacks::PhotoAlbum_GetPhotoCount() != 50) return state.SkipWithError("no photos");
    for (auto _ : state) {
        Callbacks::PhotoAlbum_Open();
        engine.frames(1);  // the first frame that draws it
        state.PauseTiming();
        // Closing and its three frames run with the clock stopped, so an iteration measures an
        // opening without the closing that prepares the next one.
        Callbacks::PhotoAlbum_Close();
        engine.frames(3);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAlbumOf50Photos)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_NextPhotoIn50(benchmark::State& state) {
    AlbumEngine engine;
    if (!engine.game || Callbacks::PhotoAlbum_GetPhotoCount() != 50) return state.SkipWithError("no photos");
    Callbacks::PhotoAlbum_Open();
    engine.frames(20);
    auto album = engine.game->getOverlayScene("photoAlbum");
    auto next = album ? album->getElement("nextPhoto") : nullptr;
    if (!next) return state.SkipWithError("no album");
    // The album is opened once, before the loop. Each press carries on from the photo the last one
    // left, as nothing here turns back.
    for (auto _ : state) {
        next->press();
        engine.frames(1);
    }
}
BENCHMARK(BM_NextPhotoIn50)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
