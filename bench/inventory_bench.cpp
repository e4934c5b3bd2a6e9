// The inventory's costs in a running game, headless at 960x640: opening the overlay over a room of
// 100 elements with 40 items held (the capture, the blur and the second capture of the backdrop,
// building the overlay's layout, laying the first page out, and the first frame drawn), and a
// frame of a drag, over the overlay and with the item lifted out onto the room. Every frame reads
// one pixel back, so the software rasteriser pays for all of it. Then the inventory bar: opening
// it, and rebuilding its page.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/hud.h"
#include "adventure/managers/inventory/core.h"
#include "bench_support.h"
#include "platform/app/runtime.h"

namespace fs = std::filesystem;
using adventure::Callbacks;
using nlohmann::json;

namespace {

using benchsupport::writeText;

struct InventoryEngine : benchsupport::BenchGame {
    std::shared_ptr<platform::ImageSheet> icons;

    InventoryEngine() {
        setenv("ADVENTURE_QUIET", "1", 1);
        // The game's own overlay layout and the pictures its buttons use.
        fs::path shipped = std::filesystem::path(ADVENTURE_SAMPLE_RESOURCES) / "game/content";
        std::error_code ec;
        fs::create_directories(res / "game/content/layouts/inventory");
        fs::copy(shipped / "layouts/inventory", res / "game/content/layouts/inventory",
                 fs::copy_options::recursive, ec);
        fs::copy(shipped / "images", res / "game/content/images", fs::copy_options::recursive, ec);

        json room = json::array();
        for (int i = 0; i < 100; ++i)
            room.push_back({{"name", "e" + std::to_string(i)},
                            {"visual",
                             {{"type", "shape"},
                              {"x", (i % 10) * 44 - 200},
                              {"y", (i / 10) * 30 - 140},
                              {"width", 40},
                              {"height", 26},
                              {"fillColour", {0.3 + 0.005 * i, 0.4, 0.5}}}}});
        writeText(res / "game/content/layouts/game/room1/scene.layout", room.dump());
        writeText(res / "game/content/data/scenes.dat",
                  json{{"default", {{"aliases", {{"room1", "game/room1"}}}}}}.dump());
        json items = json::object();
        for (int i = 1; i <= 40; ++i) {
            json definition{
                {"name", "Item " + std::to_string(i)}, {"description", "A thing."}, {"frame", 1 + i % 8}};
            if (i % 10 == 0) definition["combine"] = json::array({{{"with", "i1"}, {"create", "i2"}}});
            items["i" + std::to_string(i)] = definition;
        }
        writeText(res / "game/content/data/inventory.dat", json{{"default", items}}.dump());
        writeText(res / "adventure/scenes/hud/scene.layout", "[]");
        // The inventory section as the game ships it: the bar's settings are in it.
        std::ifstream shippedConfig(std::filesystem::path(ADVENTURE_SAMPLE_RESOURCES) / "game/config");
        json config = json::parse(shippedConfig, nullptr, false);
        if (config.is_object() && config.contains("inventory"))
            writeText(res / "game/config", json{{"inventory", config["inventory"]}}.dump());

        start(960, 640);
        if (!rt) return;
        makeGame();
        // Icons of 40 units from raw pixels: the content loader's sheet is not part of this program.
        std::vector<uint8_t> pixels(static_cast<size_t>(320 * 40 * 4), 160);
        rt->display().newTexture("benchIcons", platform::PixelFormat::Rgba, 320, 40, pixels);
        icons = rt->display().newImageSheet("benchIcons", 40, 40, 8);
        inventory().setImageSheetSource(
            [this](const std::string& name) { return name == "inventoryIcons" ? icons : nullptr; });
        for (int i = 1; i <= 40; ++i) inventory().addItem("i" + std::to_string(i), true);
        game->changeScene("room1", 0.0);
        game->createHud();
        game->getHud()->show();
        steps(5);
    }
    adventure::Inventory& inventory() { return *game->getManager<adventure::Inventory>("inventory"); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) rt->step();
    }
    void finish() { benchmark::DoNotOptimize(rt->renderer().readPixels(nullptr, 0, 0, 1, 1)); }
};

void BM_OpenInventory40Items(benchmark::State& state) {
    InventoryEngine engine;
    if (!engine.game) return state.SkipWithError("no game");
    auto once = [&] {
        Callbacks::Inventory_Open();
        engine.rt->step();
        engine.finish();
    };
    auto close = [&] {
        Callbacks::Inventory_Close();
        engine.steps(3);
    };
    once();  // the shaders compile on first use: start-up, not opening
    close();
    for (auto _ : state) {
        once();
        state.PauseTiming();
        close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenInventory40Items)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Argument 0: the finger moves over the overlay, which looks for a target under it every move;
// 1: the item has been lifted out and the finger moves over the room.
void BM_InventoryDragFrame(benchmark::State& state) {
    InventoryEngine engine;
    if (!engine.game) return state.SkipWithError("no game");
    Callbacks::Inventory_Open();
    engine.steps(20);
    auto& input = engine.rt->input();
    const float slotX = 240 - 125, slotY = 160 + 60;
    input.touch("began", 0, slotX, slotY);
    engine.steps(1);
    bool lifted = state.range(0) == 1;
    if (lifted) engine.steps(65);  // held still past the lift
    float t = 0;
    auto frame = [&] {
        t = t > 1 ? 0 : t + 0.05f;
        // Over the overlay: along the row of slots. Lifted: about the room.
        float x = lifted ? 60 + 360 * t : slotX + 250 * t, y = lifted ? 60 + 200 * t : slotY;
        input.touch("moved", 0, x, y);
        engine.rt->step();
        engine.finish();
    };
    // The rasteriser compiles what the first frames draw: start-up, not the drag.
    for (int i = 0; i < 30; ++i) frame();
    for (auto _ : state) frame();
    input.touch("cancelled", 0, slotX, slotY);
}
BENCHMARK(BM_InventoryDragFrame)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The inventory bar with 40 items held: opening it (its settings read, the bar, its buttons and the
// first page of six icons built) with the first frame drawn; and rebuilding its page, as every
// addition, removal and page turn does, with the frame after it.
void BM_OpenInventoryBar(benchmark::State& state) {
    InventoryEngine engine;
    if (!engine.game) return state.SkipWithError("no game");
    auto& bar = engine.inventory().view();
    auto once = [&] {
        bar.open();
        engine.rt->step();
        engine.finish();
    };
    auto close = [&] {
        bar.close(true);
        engine.steps(2);
    };
    once();
    if (!bar.isOpen()) return state.SkipWithError("the bar did not open");
    close();
    for (auto _ : state) {
        once();
        state.PauseTiming();
        close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenInventoryBar)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_InventoryBarRefreshFrame(benchmark::State& state) {
    InventoryEngine engine;
    if (!engine.game) return state.SkipWithError("no game");
    auto& bar = engine.inventory().view();
    if (state.range(0) != 2) bar.open();
    engine.steps(12);
    if (state.range(0) != 2 && !bar.isOpen()) return state.SkipWithError("the bar did not open");
    const bool rebuild = state.range(0) == 1;
    for (auto _ : state) {
        if (rebuild) bar.refresh();
        engine.rt->step();
        engine.finish();
    }
}
// Argument 0: a frame of the open bar with nothing rebuilt; 1: the page rebuilt first; 2: a frame of
// the room with the bar closed, for comparison.
BENCHMARK(BM_InventoryBarRefreshFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
