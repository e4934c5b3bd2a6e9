// The cost of a frame of a busy room, headless at 480x320: twenty animated elements (ten frame
// animations flipping every 100 ms, ten shapes on keyframe loops that move, fade and turn them)
// and two particle emitters over a background picture. Every frame is drawn, as the keyframes
// and particles change something each frame. A second run adds physics: each keyframe shape
// carries a static body, and twenty crates fall onto them.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "adventure/game.h"
#include "adventure/scene.h"
#include "bench_support.h"
#include "platform/display/display.h"

using nlohmann::json;

namespace {

using benchsupport::writeText;

// Writes an opaque picture of one colour. The fill sets all four channels to 255, then red becomes
// shade and green half of it, while blue and alpha stay at 255: shade 60 gives 60, 30, 255, 255.
void writePicture(const std::filesystem::path& file, int w, int h, uint8_t shade) {
    std::filesystem::create_directories(file.parent_path());
    platform::PixelBuffer px;
    px.width = w, px.height = h, px.premultiplied = false;
    // The cast comes first so that the whole product is worked out in size_t and not in int.
    px.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    for (size_t i = 0; i < px.rgba.size(); i += 4) px.rgba[i] = shade, px.rgba[i + 1] = shade / 2;
    platform::Display::savePixels(px, file);
}

// Ten keyframes a second: x, y, alpha and rotation, from its own starting place.
json keyframes(int i) {
    json frames = json::array();
    // Eleven keyframes span 0 to 1000 ms. The remainder makes the last one equal to the first, so
    // the loop closes without a jump: the values climb until 900 ms and return to their start in
    // the last 100 ms.
    for (int k = 0; k <= 10; ++k) {
        double phase = (k % 10) / 10.0;
        // For shape 2 at k = 5 the phase is 0.5, which gives time 500, x 40 + 80 + 7.5 = 127.5, y
        // 205, alpha 0.75 and rotation 180.
        frames.push_back({{"time", k * 100},
                          {"x", 40 + i * 40 + 15 * phase},
                          {"y", 200 + 10 * phase},
                          {"alpha", 0.5 + 0.5 * phase},
                          {"rotation", 36 * (k % 10)}});
    }
    return frames;
}

// Builds the room's layout records. The names in them must match what the benchmark writes beside
// them: back.png and the flap pictures in the room's folder, dust.json among the effects, and
// loop0 to loop9 in animations.dat.
json room(bool physics) {
    json records = json::array();
    records.push_back(
        {{"name", "background"}, {"visual", {{"type", "image"}, {"path", "back.png"}, {"x", 0}, {"y", 0}}}});
    // Each pass adds one frame animation and one keyframe shape, so ten passes make the twenty
    // animated elements. The flaps stand 44 apart, from x = -200 to 196, which leaves 12 between
    // pictures 32 wide.
    for (int i = 0; i < 10; ++i) {
        records.push_back({{"name", "flap" + std::to_string(i)},
                           {"visual",
                            {{"type", "frameAnim"},
                             {"baseFrame", "flap.png"},
                             {"frameCount", 4},
                             {"frameTime", 100},
                             {"x", i * 44 - 200},
                             {"y", -100},
                             {"width", 32},
                             {"height", 32}}}});
        json keyed = {{"name", "key" + std::to_string(i)},
                      {"visual",
                       {{"type", "shape"},
                        {"width", 24},
                        {"height", 12},
                        {"fillColour", {0.2, 0.6, 0.3}},
                        {"animation", "loop" + std::to_string(i)}}}};
        // The body is added before the record is pushed, because push_back stores a copy of keyed.
        if (physics) keyed["physics"] = {{"bodyType", "static"}};
        records.push_back(keyed);
    }
    for (int i = 0; i < 2; ++i)
        records.push_back({{"name", "dust" + std::to_string(i)},
                           {"visual", {{"type", "emitter"}, {"name", "dust"}, {"x", i * 200 - 100}}}});
    // The crates stand 20 apart, from x = -200 to 180, and i % 4 staggers them over four heights,
    // so that neighbours do not start level: crate 5 starts at x = -100, y = -165.
    if (physics)
        for (int i = 0; i < 20; ++i)
            records.push_back({{"name", "crate" + std::to_string(i)},
                               {"physics", {{"bodyType", "dynamic"}, {"options", {{"bounce", 0.3}}}}},
                               {"visual",
                                {{"type", "shape"},
                                 {"width", 10},
                                 {"height", 10},
                                 {"fillColour", {0.7, 0.5, 0.2}},
                                 {"x", i * 20 - 200},
                                 {"y", -150 - (i % 4) * 15}}}});
    return records;
}

// The argument, 0 or 1, chooses the room without or with physics. The whole resource folder is
// written first, then the engine is started and the game made on it, and only the steps after the
// warm-up are timed.
void BM_FrameOfAnAnimatedRoom(benchmark::State& state) {
    const bool physics = state.range(0) != 0;
    benchsupport::BenchGame g;
    const auto folder = g.res / "game/content/layouts/game/room";
    writeText(folder / "scene.layout", room(physics).dump());
    writePicture(folder / "back.png", 480, 320, 60);
    // Four pictures for the frameCount of 4, flap1.png to flap4.png, in shades 60, 120, 180 and
    // 240. A fifth at this spacing would be 300, too large for the uint8_t shade.
    for (int i = 1; i <= 4; ++i) writePicture(folder / ("flap" + std::to_string(i) + ".png"), 32, 32, 60 * i);
    writePicture(g.res / "game/content/effects/particle.png", 16, 16, 250);
    json dust = {{"textureFileName", "particle.png"},
                 {"emitterType", 0},
                 {"duration", -1},
                 {"maxParticles", 200},
                 {"particleLifespan", 2},
                 {"angle", 90},
                 {"angleVariance", 60},
                 {"speed", 40},
                 {"speedVariance", 10},
                 {"sourcePositionVariancex", 60},
                 {"sourcePositionVariancey", 40},
                 {"startParticleSize", 8},
                 {"finishParticleSize", 2},
                 {"startColorRed", 1},
                 {"startColorGreen", 0.9},
                 {"startColorBlue", 0.7},
                 {"startColorAlpha", 0.7}};
    writeText(g.res / "game/content/effects/dust.json", dust.dump());
    // The keys are the animation names that room() gives its ten shapes, so both loops must keep
    // the same count and spelling.
    json animations = json::object();
    for (int i = 0; i < 10; ++i) animations["loop" + std::to_string(i)] = keyframes(i);
    writeText(g.res / "game/content/data/animations.dat", animations.dump());
    writeText(g.res / "game/content/data/scenes.dat",
              json{{"default", {{"aliases", {{"room", "game/room"}}}}}}.dump());
    // Only the run with physics writes game.dat, with an empty physics object in it.
    if (physics)
        writeText(g.res / "game/content/data/game.dat",
                  json{{"default", {{"physics", json::object()}}}}.dump());
    if (!g.start()) return state.SkipWithError("no runtime");
    g.makeGame();
    g.game->changeScene("room", 0.0);
    g.frames(120);  // the room is in, its emitters full and every loop running
    // Taken after the warm-up, so its 120 frames stay out of the drawn counter.
    const uint64_t drawnBefore = g.rt->framesDrawn();
    int64_t frames = 0;
    for (auto _ : state) {
        g.rt->step();
        ++frames;
    }
    // Frames drawn per step: 1 means that each measured step drew one, and a lower figure that
    // some drew nothing. The max keeps the division from having a zero divisor.
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(g.rt->framesDrawn() - drawnBefore) /
                                                 static_cast<double>(std::max<int64_t>(1, frames)));
    // Bodies and particles are counted once, as they stand after the last step, and are not
    // averaged over the run.
    state.counters["bodies"] = static_cast<double>(g.rt->physics().bodyCount());
    int particles = 0;
    // The particles of both emitters are added up. Without a current scene the sum stays 0, and a
    // visual that is not an EmitterObject is passed over.
    if (auto scene = g.game->getCurrentScene())
        for (const auto& e : scene->getElementsOfType("emitter"))
            if (auto* emitter = dynamic_cast<platform::EmitterObject*>(e->getVisual().get()))
                particles += emitter->particleCount();
    state.counters["particles"] = particles;
}
// The process's CPU time: the software rasteriser's thread does much of the drawing.
BENCHMARK(BM_FrameOfAnAnimatedRoom)
    ->ArgName("physics")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
