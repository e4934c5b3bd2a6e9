// Cost of writing and reading back a save slot that holds 1,000 flags: the slot alone on its box
// file, and a whole game save (announcements, managers, timers, the box write).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "adventure/dataBox.h"
#include "adventure/game.h"
#include "adventure/saveSlot.h"
#include "bench_support.h"
#include "platform/app/runtime.h"
#include "platform/core/files.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using benchsupport::freshDir;
// Flags as rooms write them: switches, counters and a few texts and tables.
json flagValue(int i) {
    // The remainder deals the four kinds out evenly, 250 of each in 1,000 flags. Flag 5 gives 5 %
    // 4 = 1 and holds the number 5; flag 999 gives 3 and holds a table whose count is 999.
    switch (i % 4) {
        case 0:
            return true;
        case 1:
            return i;
        case 2:
            return "Speech_Player_Line" + std::to_string(i);
        default:
            return json{{"town1/bank", true}, {"count", i}};
    }
}

// Runs a save slot without a runtime or a game, by handing it the few services it asks for. The
// services point into this object, so it must outlive the slots made from it; the benchmarks
// declare it first. root stands before files because the folders of files are built from it.
struct SlotBench {
    fs::path root = freshDir("slot");
    platform::Files files{{root / "res", root / "docs", root / "tmp", root / "caches"}};
    adventure::SlotServices services() {
        adventure::SlotServices s;
        s.files = &files;
        s.branch = [] { return std::string("default"); };
        // Each call makes a new DataBox on the same files, so two slots share what is on disk and
        // not a box object.
        s.loadBox = [this](const std::string& name) {
            return std::make_shared<adventure::DataBox>(files, name);
        };
        // A fixed time keeps the clock from making one run's data differ from another's.
        s.now = [] { return 1700000000LL; };
        return s;
    }
    ~SlotBench() {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, which matters in a
        // destructor.
        fs::remove_all(root, ec);
    }
};

void BM_SaveSlotSave1000Flags(benchmark::State& state) {
    SlotBench b;
    adventure::SaveSlot slot(1, b.services());
    slot.load();
    // The flags are set once, outside the measure, so each iteration saves the same 1,000.
    for (int i = 0; i < 1000; ++i) slot.setFlag("Flag" + std::to_string(i), flagValue(i));
    for (auto _ : state) {
        benchmark::DoNotOptimize(slot.save());
    }
    // This form of file_size throws when the file is missing, so the counter relies on slot 1
    // having been written under this name.
    state.counters["bytes"] = static_cast<double>(fs::file_size(b.root / "docs/boxes/slot-1.box"));
}
BENCHMARK(BM_SaveSlotSave1000Flags)->Unit(benchmark::kMicrosecond);

void BM_SaveSlotLoad1000Flags(benchmark::State& state) {
    SlotBench b;
    {
        // The writing slot lives in a block of its own and is gone before the timing starts; the
        // loop reads back what it saved.
        adventure::SaveSlot slot(1, b.services());
        slot.load();
        for (int i = 0; i < 1000; ++i) slot.setFlag("Flag" + std::to_string(i), flagValue(i));
        slot.save();
    }
    for (auto _ : state) {
        // A new slot for each iteration starts without the flags of the one before. Its
        // construction and destruction are part of the measured time.
        adventure::SaveSlot slot(1, b.services());
        slot.load();
        benchmark::DoNotOptimize(slot.getFlag("Flag999"));
    }
}
BENCHMARK(BM_SaveSlotLoad1000Flags)->Unit(benchmark::kMicrosecond);

struct GameBench {
    fs::path docs = freshDir("docs");
    std::unique_ptr<platform::Runtime> rt;
    std::unique_ptr<adventure::Game> game;
    GameBench() {
        setenv("ADVENTURE_QUIET", "1", 1);
        platform::RuntimeOptions o;
        o.resources = ADVENTURE_SAMPLE_RESOURCES;  // the sample game
        o.headless = true;
        o.documents = docs;
        rt = platform::Runtime::create(o);
        if (!rt) return;
        game = std::make_unique<adventure::Game>(*rt);
        game->load(1);
        for (int i = 0; i < 1000; ++i) game->setFlag("Flag" + std::to_string(i), flagValue(i), true);
    }
    // The game was built on a reference to the runtime, so it goes first, then the runtime, and
    // the documents folder last, when neither is left to use it.
    ~GameBench() {
        game.reset();
        rt.reset();
        std::error_code ec;
        fs::remove_all(docs, ec);
    }
};

void BM_GameSave1000Flags(benchmark::State& state) {
    GameBench b;
    if (!b.game) {
        state.SkipWithError("no headless runtime");
        return;
    }
    for (auto _ : state) b.game->save(true);
}
BENCHMARK(BM_GameSave1000Flags)->Unit(benchmark::kMicrosecond);

void BM_GameLoad1000Flags(benchmark::State& state) {
    GameBench b;
    if (!b.game) {
        state.SkipWithError("no headless runtime");
        return;
    }
    // One save before the loop gives the loads a written slot to read.
    b.game->save(true);
    for (auto _ : state) {
        b.game->load(1);
        benchmark::DoNotOptimize(b.game->getFlag("Flag999"));
    }
}
BENCHMARK(BM_GameLoad1000Flags)->Unit(benchmark::kMicrosecond);

// The whole start-up as the executable runs it: engine, Game with its managers and slots, the
// first scenes asked for, and the first frame drawn.
void BM_StartupToFirstFrame(benchmark::State& state) {
    setenv("ADVENTURE_QUIET", "1", 1);
    for (auto _ : state) {
        // A new documents folder for each iteration keeps a start from finding what an earlier one
        // left. Making the folder counts in the measured time; the teardown below does not.
        fs::path docs = freshDir("start");
        platform::RuntimeOptions o;
        o.resources = ADVENTURE_SAMPLE_RESOURCES;  // the sample game
        o.headless = true;
        o.documents = docs;
        auto rt = platform::Runtime::create(o);
        auto game = std::make_unique<adventure::Game>(*rt);
        rt->step();
        benchmark::DoNotOptimize(rt->framesDrawn());
        state.PauseTiming();
        game.reset();
        rt.reset();
        std::error_code ec;
        fs::remove_all(docs, ec);
        state.ResumeTiming();
    }
}
// The fixed count keeps the library from choosing its own number of these long iterations.
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
