// The game's own rooms, headless at 480x320 on the game's resources: a scene change into a room
// (the old room torn down, the new one's layout, pictures and script built, the save written) and
// one drawn frame of it. Each room is benchmarked under its alias.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "adventure/game.h"
#include "adventure/managers/scene/core.h"
#include "bench_support.h"
#include "game/sceneScripts.h"
#include "platform/app/runtime.h"

namespace fs = std::filesystem;

namespace {

struct RealGame {
    fs::path docs = benchsupport::freshDir("docs");
    std::unique_ptr<platform::Runtime> rt;
    std::unique_ptr<adventure::Game> game;
    RealGame() {
        setenv("ADVENTURE_QUIET", "1", 1);
        platform::RuntimeOptions o;
        o.resources = ADVENTURE_GAME_RESOURCES;
        o.headless = true;
        o.width = 480, o.height = 320;
        o.documents = docs;
        rt = platform::Runtime::create(o);
        if (!rt) return;
        game = std::make_unique<adventure::Game>(*rt);
        game::registerSceneScripts(game->getManager<adventure::SceneManager>("scene")->scripts());
        game->load(1);
    }
    ~RealGame() {
        game.reset();
        rt.reset();
        std::error_code ec;
        fs::remove_all(docs, ec);
    }
    bool has(const std::string& alias) const {
        auto* scenes = game->getManager<adventure::SceneManager>("scene");
        return scenes && scenes->getSceneFromAlias(alias).has_value();
    }
    void settle(int frames) {
        for (int i = 0; i < frames; ++i) rt->step();
    }
};

// From the street into the room and back, without the cross-fade: two scene changes an iteration.
void BM_RoomSceneChange(benchmark::State& state, const char* alias) {
    RealGame g;
    if (!g.game) return state.SkipWithError("no runtime");
    if (!g.has(alias) || !g.has("outsideSaloon")) return state.SkipWithError("the game has no such room");
    g.game->changeScene("outsideSaloon", 0.0);
    g.settle(5);
    for (auto _ : state) {
        g.game->changeScene(alias, 0.0);
        g.rt->step();
        g.game->changeScene("outsideSaloon", 0.0);
        g.rt->step();
    }
}

// One frame of the room, drawn in full and read back so the GPU's work is counted.
void BM_RoomFrame(benchmark::State& state, const char* alias) {
    RealGame g;
    if (!g.game) return state.SkipWithError("no runtime");
    if (!g.has(alias)) return state.SkipWithError("the game has no such room");
    g.game->changeScene(alias, 0.0);
    g.settle(30);
    for (auto _ : state) {
        g.rt->step();
        benchmark::DoNotOptimize(g.rt->renderer().readPixels(nullptr, 0, 0, 1, 1));
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_RoomSceneChange, saloon, "saloon")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RoomSceneChange, hotelLobby, "hotel")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RoomFrame, saloon, "saloon")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RoomFrame, hotelLobby, "hotel")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RoomFrame, outsideSaloon, "outsideSaloon")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RoomFrame, saloonPokerRoomTable, "saloonPokerRoomTable")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RoomFrame, saloonPiano, "saloonPiano")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_MAIN();
