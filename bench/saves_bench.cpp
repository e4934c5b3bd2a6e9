// Cost of opening the save selection with eight saved slots, each with its save image: the screen
// built, eight slots read from storage, eight pictures decoded and laid out, and the first frame
// drawn (headless).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "adventure/callbacks.h"
#include "bench_support.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"

using adventure::Callbacks;
using nlohmann::json;

namespace {

// Builds one layout record. Position and size go inside "visual", while keys such as "index"
// belong beside "name", which is why selectionLayout() adds them to the returned object.
json shape(const std::string& name, float x, float y, float w, float h) {
    return {{"name", name}, {"visual", {{"type", "shape"}, {"x", x}, {"y", y}, {"width", w}, {"height", h}}}};
}

json label(const std::string& name, float x, float y) {
    return {{"name", name},
            {"ignoredByTouch", true},
            {"visual", {{"type", "label"}, {"x", x}, {"y", y}, {"text", "-"}, {"fontSize", 12}}}};
}

json selectionLayout() {
    json records = json::array({shape("highlight", 0, 0, 108, 68)});
    for (int i = 1; i <= 8; ++i) {
        // Two rows of four: slot 4 lands at x 180, y -70, and slot 5 wraps to x -180, y 30.
        float x = -180 + ((i - 1) % 4) * 120.f, y = i <= 4 ? -70.f : 30.f;
        // All eight records share the name "slot" and differ by "index"; the labels carry the
        // number in their names instead.
        json slot = shape("slot", x, y, 100, 60);
        slot["index"] = i;
        records.push_back(slot);
        records.push_back(label("slotDate" + std::to_string(i), x, y - 10));
        records.push_back(label("slotInfo" + std::to_string(i), x, y + 10));
    }
    // Seven buttons 50 wide at steps of 63 run from x -190 to 188, leaving gaps of 13.
    float x = -190;
    for (const char* entry : {"previous", "reset", "delete", "import", "importSeperator", "export", "load"}) {
        records.push_back(shape(entry, x, 130, 50, 30));
        x += 63;
    }
    return records;
}

void BM_OpenSaveSelectionWithEightSavedSlots(benchmark::State& state) {
    benchsupport::BenchGame g;
    // Each switch of screen in the loop gets one frame, so the transition time is set to zero.
    benchsupport::writeText(g.res / "game/config", json{{"frontEnd", {{"transitionTime", 0}}}}.dump());
    benchsupport::writeText(g.res / "adventure/scenes/frontend/saveSelection/scene.layout",
                            selectionLayout().dump());
    benchsupport::writeText(g.res / "adventure/scenes/frontend/options/scene.layout", "[]");
    if (!g.start()) return state.SkipWithError("no runtime");
    g.makeGame();
    auto& display = g.rt->display();
    for (int i = 1; i <= 8; ++i) {
        // The slot is loaded first so that the flag and the save that follow belong to it.
        Callbacks::Game_Load(i);
        Callbacks::Game_SetFlag("game-activeFrames", 3600 * 60 * i);
        Callbacks::Game_Save(true);
        // A full-screen save image, as the album writes one.
        std::string path = "photos/" + std::to_string(i) + "/full/saveImage.jpg";
        std::filesystem::create_directories((g.docs / path).parent_path());
        // Centred at 240, 160, the rectangle covers 0 to 480 by 0 to 320. Its red runs from 0.1 to
        // 0.8, so the eight pictures differ.
        auto backdrop = display.newRect(nullptr, 240, 160, 480, 320);
        backdrop->setFillColor(platform::Color::rgb(0.1f * i, 0.4f, 0.7f));
        display.captureToFile(nullptr, path, platform::BaseDir::Documents);
        // Taken away after the capture, or eight rectangles would pile up and be drawn in the
        // timed frames.
        backdrop->removeSelf();
    }
    g.frames(2);
    for (auto _ : state) {
        Callbacks::Game_LoadFrontEndScene("saveSelection");
        g.frames(1);
        state.PauseTiming();
        // Moving to the options screen, untimed, makes the next pass open the selection again
        // instead of asking for the screen already shown.
        Callbacks::Game_LoadFrontEndScene("options");
        g.frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSaveSelectionWithEightSavedSlots)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
