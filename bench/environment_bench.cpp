// The environment layer's cost in a running game, headless at 960x640: a frame of a plain room with
// the layer's two full-screen effects running over it (the emitters' steps, the layer raised, the
// software GL drawing every particle), the same frame with both effects stopped, and the
// overlay script's pass over its effects when a scene loads.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/environment.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "bench_support.h"
#include "platform/display/display.h"
#include "platform/display/emitter.h"

using nlohmann::json;

namespace {

using benchsupport::writeText;

// Rain falling and dust drifting, each born anywhere over the 480x320 content area.
json fullScreenEffect(double speed, double angle, double size) {
    return {{"textureFileName", "dot.png"},
            {"maxParticles", 400},
            {"particleLifespan", 3},
            {"particleLifespanVariance", 1},
            {"duration", -1},
            {"angle", angle},
            {"angleVariance", 10},
            {"speed", speed},
            {"speedVariance", speed / 4},
            {"sourcePositionVariancex", 240},
            {"sourcePositionVariancey", 160},
            {"startParticleSize", size},
            {"finishParticleSize", size / 2},
            {"startColorRed", 0.8},
            {"startColorGreen", 0.85},
            {"startColorBlue", 1},
            {"startColorAlpha", 0.6},
            {"finishColorAlpha", 0}};
}

struct EnvironmentGame : benchsupport::BenchGame {
    explicit EnvironmentGame(bool running) {
        setenv("ADVENTURE_QUIET", "1", 1);
        platform::PixelBuffer dot{16, 16, std::vector<uint8_t>(16 * 16 * 4, 255), false};
        platform::Display::savePixels(dot, res / "game/content/effects/dot.png");
        writeText(res / "game/content/effects/rain.json", fullScreenEffect(120, 260, 6).dump());
        writeText(res / "game/content/effects/dust.json", fullScreenEffect(8, 80, 10).dump());
        json layer = json::array();
        for (const char* name : {"rain", "dust"})
            layer.push_back({{"name", name}, {"visual", {{"type", "emitter"}, {"name", name}}}});
        writeText(res / "game/content/layouts/global/weather/scene.layout", layer.dump());
        json effects = json::object();
        if (running) effects = {{"rain", {"room1"}}, {"dust", {"room1"}}};
        writeText(res / "game/config",
                  json{{"environment", {{"layout", "weather"}, {"effects", effects}}}}.dump());
        json room = json::array(
            {{{"name", "wall"},
              {"visual",
               {{"type", "shape"}, {"width", 480}, {"height", 320}, {"fillColour", {0.3, 0.25, 0.35}}}}}});
        writeText(res / "game/content/layouts/game/room1/scene.layout", room.dump());
        writeText(res / "game/content/data/scenes.dat",
                  json{{"default", {{"aliases", {{"room1", "game/room1"}}}}}}.dump());
        if (!start(960, 640)) return;
        makeGame();
        game->changeScene("room1", 0.0);
        frames(240);  // the effects to their steady state
    }
    int particles() {
        int n = 0;
        auto* environment = game->getEnvironment();
        auto overlay = environment ? environment->scene() : nullptr;
        if (!overlay) return 0;
        for (const char* name : {"rain", "dust"}) {
            auto element = overlay->getElement(name);
            if (auto* e =
                    element ? dynamic_cast<platform::EmitterObject*>(element->getVisual().get()) : nullptr)
                n += e->particleCount();
        }
        return n;
    }
};

// Every frame moves the room's wall by a point, so the frame is drawn with the effects stopped too.
void BM_EnvironmentFrame(benchmark::State& state) {
    EnvironmentGame g(state.range(0) != 0);
    if (!g.game || !g.game->getEnvironment()) return state.SkipWithError("no game");
    auto wall = g.game->getCurrentSceneVisual();
    float x = 0;
    for (auto _ : state) {
        wall->setX(x = x > 10 ? 0 : x + 1);
        g.rt->step();
    }
    state.counters["particles"] = g.particles();
    state.counters["drawn"] = static_cast<double>(g.rt->framesDrawn());
}
BENCHMARK(BM_EnvironmentFrame)
    ->ArgName("running")
    ->Arg(1)
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// What a scene load costs the layer: the script finds the wanted effects and starts or hides each.
void BM_EnvironmentSceneLoadPass(benchmark::State& state) {
    EnvironmentGame g(true);
    if (!g.game || !g.game->getEnvironment()) return state.SkipWithError("no game");
    bool inRoom = false;
    for (auto _ : state) {
        adventure::announce(g.game->events(), "scene", "loaded",
                            {{"scene", (inRoom = !inRoom) ? "room1" : "hud"}});
    }
    benchmark::DoNotOptimize(adventure::Callbacks::Environment_IsEffectActive("rain"));
}
BENCHMARK(BM_EnvironmentSceneLoadPass)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
