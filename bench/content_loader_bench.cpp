// What the game's start pays for its content, on the whole of the game's data as the build laid it
// out (ADVENTURE_GAME_RESOURCES, else the build's resources): a game made from nothing (every
// manager reading its data files, the language, the scripts registered), the content loader's
// registration pass alone, and every room's layout read and built. Headless; Google Benchmark
// reports the wall time and the CPU time of each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "adventure/game.h"
#include "adventure/layout.h"
#include "adventure/managers/assets/core.h"
#include "adventure/managers/scene/core.h"
#include "bench_support.h"
#include "game/sceneScripts.h"
#include "platform/app/runtime.h"

namespace fs = std::filesystem;

namespace {

fs::path gameResources() {
    const char* game = std::getenv("ADVENTURE_GAME_RESOURCES");
    return game ? fs::path(game) : fs::path(ADVENTURE_DEFAULT_RESOURCES);
}

// A headless engine on the game's resources, in a documents folder of its own.
struct WholeGame {
    fs::path docs = benchsupport::freshDir("docs");
    std::unique_ptr<platform::Runtime> rt;
    std::unique_ptr<adventure::Game> game;
    WholeGame() {
        setenv("ADVENTURE_QUIET", "1", 1);
        platform::RuntimeOptions o;
        o.headless = true;
        o.resources = gameResources();
        o.documents = docs;
        rt = platform::Runtime::create(o);
    }
    void makeGame() {
        game = std::make_unique<adventure::Game>(*rt);
        game::registerSceneScripts(game->getManager<adventure::SceneManager>("scene")->scripts());
    }
    ~WholeGame() {
        game.reset();
        rt.reset();
        std::error_code ec;
        fs::remove_all(docs, ec);
    }
    WholeGame(const WholeGame&) = delete;
    WholeGame& operator=(const WholeGame&) = delete;
};

// The folders (below the resources) of every room's layout, in a fixed order.
std::vector<std::string> roomFolders(const fs::path& resources) {
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path root = resources / "game/content/layouts/game";
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->path().filename() == "scene.layout")
            out.push_back(fs::relative(it->path().parent_path(), resources).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

// A game made and ended: the managers read every data file and the language, the scripts register.
void BM_GameStartWithTheWholeData(benchmark::State& state) {
    WholeGame whole;
    if (!whole.rt) return state.SkipWithError("no runtime");
    for (auto _ : state) {
        whole.makeGame();
        benchmark::DoNotOptimize(whole.game.get());
        whole.game.reset();
    }
}
BENCHMARK(BM_GameStartWithTheWholeData)->Unit(benchmark::kMillisecond);

// The content loader's pass alone: reading and registering the sheets, sounds, music and filters.
void BM_ContentLoaderWithTheWholeData(benchmark::State& state) {
    WholeGame whole;
    if (!whole.rt) return state.SkipWithError("no runtime");
    whole.makeGame();
    for (auto _ : state) {
        adventure::Assets assets(*whole.game);
        benchmark::DoNotOptimize(assets.imageSheets().size());
    }
}
BENCHMARK(BM_ContentLoaderWithTheWholeData)->Unit(benchmark::kMicrosecond);

// Every room's layout read and built once (its pictures decoded), then freed: what visiting every
// room once costs in layouts. The counter says how many rooms there are.
void BM_EveryRoomLayoutBuilt(benchmark::State& state) {
    WholeGame whole;
    if (!whole.rt) return state.SkipWithError("no runtime");
    whole.makeGame();
    const auto rooms = roomFolders(gameResources());
    if (rooms.empty()) return state.SkipWithError("no rooms under layouts/game");
    for (auto _ : state) {
        for (const auto& folder : rooms) {
            adventure::Layout layout(folder, platform::BaseDir::Resource, nullptr);
            benchmark::DoNotOptimize(&layout);
        }
        whole.rt->step();  // what the layouts left to free goes at the frame's end
    }
    state.counters["rooms"] = static_cast<double>(rooms.size());
}
BENCHMARK(BM_EveryRoomLayoutBuilt)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
