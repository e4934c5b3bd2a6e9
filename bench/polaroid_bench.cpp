// A polaroid of a stored photograph: building one with its frame, texts and fourteen buttons (the
// deck builds one a slot, and one more each time the strip wraps), and saving a drawn notes layer.
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/scenes/photoDeck/polaroid.h"
#include "bench_support.h"

namespace {

using adventure::Callbacks;
using adventure::Polaroid;
using benchsupport::writeText;
using nlohmann::json;

void writePicture(const std::filesystem::path& file, int side) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 200, 200, 255));
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

struct PolaroidEngine : benchsupport::BenchGame {
    adventure::PolaroidParams params;
    PolaroidEngine() {
        writeText(res / "game/config", json{{"photoDeck", {{"layout", "deck"}}}}.dump());
        writeText(res / "game/content/layouts/game/room1/scene.layout", "[]");
        writeText(res / "game/content/data/scenes.dat",
                  json{{"default", {{"aliases", {{"room1", "game/room1"}}}}}}.dump());
        for (const char* b : {"delete", "edit", "popout", "clear", "export", "focus", "resize", "rotate",
                              "move", "locked", "close", "palette", "brushSize"})
            writePicture(res / "game/content/layouts/deck" / (std::string("button-") + b + "-default.png"),
                         128);
        writePicture(res / "game/content/layouts/deck/polaroidBack.png", 256);
        if (!start()) return;
        makeGame();
        game->load(1);
        game->changeScene("room1", 0.0);
        frames(3);
        Callbacks::PhotoAlbum_TakePhoto(true, true);
        const json listing = Callbacks::PhotoAlbum_GetPhotos();
        params.path = listing["fullPath"];
        params.filename = listing["full"][0];
        params.notesPath = listing["notesPath"];
    }
};

void BM_BuildAPolaroid(benchmark::State& state) {
    PolaroidEngine engine;
    if (!engine.game) return state.SkipWithError("no game");
    for (auto _ : state) {
        auto p = Polaroid::create(engine.params);
        Callbacks::Scene_GetVisual()->insert(p->getVisual());
        p->adjustForPosition();
        p->setAsPrimary(true);
        engine.frames(1);  // drawn once, as the deck's first frame draws it
        p->destroy();
    }
}
BENCHMARK(BM_BuildAPolaroid)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// A maximised polaroid with a stroke of two hundred points, saved as a notes layer (what
// minimising does before it shrinks back). The first capture of a run also readies the renderer's
// drawing of shapes into a picture, so one untimed save comes first.
void BM_SaveANotesLayer(benchmark::State& state) {
    PolaroidEngine engine;
    if (!engine.game) return state.SkipWithError("no game");
    auto drawn = [&engine] {
        auto params = engine.params;
        params.notePaths = std::make_shared<std::vector<std::string>>();
        auto p = Polaroid::create(params);
        Callbacks::Scene_GetVisual()->insert(p->getVisual());
        p->maximise();
        engine.frames(20);
        const platform::Rect r = p->photoRect();
        auto& input = engine.rt->input();
        for (int i = 0; i < 200; ++i) {
            const auto pt =
                p->getVisual()->localToContent(r.xMin + r.width() * (0.1f + 0.004f * i),
                                               r.yMin + r.height() * (0.5f + 0.3f * ((i % 20) / 20.f)));
            input.touch(i == 0 ? "began" : "moved", 0, pt.x, pt.y);
        }
        input.touch("ended", 0, 0, 0);
        engine.frames(1);  // on screen, as every stroke is before the player lets go
        // The renderer works behind the calls; reading a pixel back waits for those frames, so
        // that the save is not charged for them.
        auto speck = std::make_shared<platform::RectObject>(1, 1);
        engine.rt->display().capturePixels(speck.get());
        return p;
    };
    drawn()->saveNotes();
    for (auto _ : state) {
        state.PauseTiming();
        auto p = drawn();
        state.ResumeTiming();
        p->saveNotes();
        state.PauseTiming();
        p->destroy();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveANotesLayer)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
