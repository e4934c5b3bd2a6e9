// Cost of building and tearing down a scene of 100 elements, and of a full scene change (capture
// of the screen, destroy, build, activation, save), both headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "adventure/elements/services.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/sceneServices.h"
#include "bench_support.h"
#include "platform/app/runtime.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using benchsupport::freshDir;
using benchsupport::writeText;

// A room of 100 elements: hotspots, pictures' stand-ins, labels and a group with members.
json hundredElements() {
    json records = json::array();
    // This record and the panel count towards the hundred, so the loop below adds 98 elements, e0
    // to e97.
    records.push_back({{"name", "data"}, {"items", {{"previousScene", "room1"}}}});
    records.push_back({{"name", "panel"}, {"visual", {{"type", "group"}}}});
    for (int i = 0; records.size() < 100; ++i) {
        // Ten to a row: i = 37 gives x 80 and y -50.
        json visual = {
            {"type", "shape"}, {"x", (i % 10) * 40 - 200},     {"y", (i / 10) * 30 - 140}, {"width", 30},
            {"height", 20},    {"fillColour", {0.5, 0.5, 0.5}}};
        // Replaces the whole visual, so a label has no y, width or height. It happens for 20 of
        // the 98 elements.
        if (i % 5 == 0)
            visual = {{"type", "label"}, {"text", "Label " + std::to_string(i)}, {"x", i}, {"fontSize", 12}};
        // Must follow the label step, which would discard the key: e35 is both a label and a
        // member of the panel. Fourteen elements join it.
        if (i % 7 == 0) visual["group"] = "panel";
        records.push_back(
            {{"name", "e" + std::to_string(i)}, {"description", "Description_Thing"}, {"visual", visual}});
    }
    return records;
}

// Owns the two folders and the runtime that uses them. The runtime may be null after construction,
// so each benchmark tests it before going on.
struct Engine {
    fs::path res = freshDir("res"), docs = freshDir("docs");
    std::unique_ptr<platform::Runtime> rt;
    Engine() {
        writeText(res / "game/content/layouts/game/room1/scene.layout", hundredElements().dump());
        // Both rooms hold the same records, so a change costs alike in either direction.
        writeText(res / "game/content/layouts/game/room2/scene.layout", hundredElements().dump());
        writeText(
            res / "game/content/data/scenes.dat",
            json{{"default", {{"aliases", {{"room1", "game/room1"}, {"room2", "game/room2"}}}}}}.dump());
        platform::RuntimeOptions o;
        o.headless = true;
        o.resources = res;
        o.documents = docs;
        rt = platform::Runtime::create(o);
    }
    ~Engine() {
        // The runtime goes before its folders are removed. The error_code overloads keep a failed
        // removal from throwing out of the destructor.
        rt.reset();
        std::error_code ec;
        fs::remove_all(res, ec);
        fs::remove_all(docs, ec);
    }
};

void BM_SceneBuildAndTearDown100Elements(benchmark::State& state) {
    Engine engine;
    if (!engine.rt) return state.SkipWithError("no runtime");
    adventure::RuntimeElementServices elements(*engine.rt);
    // Supplies the scene with the element services made above. Being declared after them and the
    // engine, it is destroyed first, so its pointer does not dangle.
    struct Services : adventure::RuntimeSceneServices {
        using RuntimeSceneServices::RuntimeSceneServices;
        adventure::ElementServices* elementServices() override { return elements; }
        adventure::ElementServices* elements = nullptr;
    } services(*engine.rt);
    // The pointer starts null and has to be set before the first scene is created.
    services.elements = &elements;
    for (auto _ : state) {
        // Names the layout path directly, where changeScene() in the other benchmark is given the
        // alias "room1".
        auto scene = adventure::Scene::create({"game/room1", std::nullopt, std::nullopt, false}, services);
        scene->activate();
        scene->destroy();
        // The loop's own reference is dropped before releaseRetired(), and both are timed, so the
        // release counts as part of the teardown.
        scene.reset();
        services.releaseRetired();
    }
}
BENCHMARK(BM_SceneBuildAndTearDown100Elements)->Unit(benchmark::kMillisecond);

void BM_SceneChangeWithCapture(benchmark::State& state) {
    Engine engine;
    if (!engine.rt) return state.SkipWithError("no runtime");
    // Declared after the engine, so the game is destroyed while the runtime still exists.
    adventure::Game game(*engine.rt);
    game.changeScene("room1", 0.0);
    engine.rt->step();
    bool first = true;
    for (auto _ : state) {
        // The game starts in room1, so the first pass goes to room2 and later ones alternate; no
        // pass asks for the room it is already in.
        game.changeScene(first ? "room2" : "room1", 0.0);
        first = !first;
        state.PauseTiming();
        engine.rt->step();  // the cross-fade of 0 ms ends and the outgoing scene is released
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneChangeWithCapture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
