// The screen shaker, effect files made into emitters, the sprite registry filled from "sprites.dat",
// and the display settings.
#include <gtest/gtest.h>

#include <cmath>

#include "adventure/callbacks.h"
#include "adventure/elements/services.h"
#include "adventure/layout.h"
#include "adventure/managers/effects/core.h"
#include "adventure/managers/scene/core.h"
#include "adventure/managers/shaker/core.h"
#include "adventure/scene.h"
#include "core_support.h"
#include "game/sampleScripts.h"
#include "platform/display/display.h"
#include "platform/display/emitter.h"

using adventure::Callbacks;
using coretest::GameWorld;
using coretest::writeText;
using nlohmann::json;

namespace {

// A game world whose start is a separate step. Data files that the game reads at start can be
// written between construction and begin().
struct Started : GameWorld {
    explicit Started(const json& config = json::object(), const json& gameData = json::object())
        : GameWorld(config, gameData) {}
    Started& begin() {
        start(coretest::withoutScenes());
        return *this;
    }
    platform::Group& stage() { return rt().display().stage(); }
    platform::Point at() { return {stage().x(), stage().y()}; }
    adventure::Shaker& shaker() { return *game->getManager<adventure::Shaker>("shaker"); }
    // The stage's place after each of the next n frames.
    std::vector<platform::Point> track(int n) {
        // Each entry is taken after exactly one frame, so entry i is the place after frame i + 1.
        // The odd and even checks below depend on that.
        std::vector<platform::Point> out;
        for (int i = 0; i < n; ++i) {
            frames(1);
            out.push_back(at());
        }
        return out;
    }
};

// The shaker is expected to move the stage by whole pixels only.
bool whole(float v) { return v == std::floor(v); }

// Frames 1, 3, 5 ... move; the frames between hold the place of the one before.
void expectMovesOnOddFrames(const std::vector<platform::Point>& path, float powerX, float powerY) {
    // These remember whether an axis ever left zero. The limits alone would also pass for a stage
    // that never moved.
    bool movedX = false, movedY = false;
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_LE(std::abs(path[i].x), powerX) << i;
        EXPECT_LE(std::abs(path[i].y), powerY) << i;
        EXPECT_TRUE(whole(path[i].x) && whole(path[i].y)) << i;
        // Entry 0 is frame 1, so the odd entries are the even frames, which must repeat the entry
        // before them exactly.
        if (i % 2 == 1) {
            EXPECT_EQ(path[i].x, path[i - 1].x) << "frame " << i + 1 << " should hold";
            EXPECT_EQ(path[i].y, path[i - 1].y) << "frame " << i + 1 << " should hold";
        }
        movedX = movedX || path[i].x != 0;
        movedY = movedY || path[i].y != 0;
    }
    // An axis with power must have moved at least once and an axis without power never. The path
    // has to be long enough for this: 40 frames hold 20 moves, so drawing zero each time is very
    // unlikely.
    EXPECT_EQ(movedX, powerX > 0);
    EXPECT_EQ(movedY, powerY > 0);
}

TEST(Shaker, MovesTheStageOnEveryOtherFrameWithinItsPower) {
    Started w;
    w.begin();
    Callbacks::Shaker_ShakeScene();
    EXPECT_TRUE(w.shaker().isShaking());
    // No power has been set yet, so this checks the default of 20 on both axes.
    expectMovesOnOddFrames(w.track(40), 20, 20);

    // A power of zero still allows a shake to be started, but the stage stays at the origin on
    // each frame.
    Callbacks::Shaker_SetPower(0, 0);
    Callbacks::Shaker_ShakeScene();
    for (auto p : w.track(10)) EXPECT_EQ(p, (platform::Point{0, 0}));

    Callbacks::Shaker_SetPower(std::nullopt, 3);  // an axis without a value stays still
    Callbacks::Shaker_ShakeScene();
    expectMovesOnOddFrames(w.track(40), 0, 3);
    // This shake was started without a duration, so it is stopped by hand.
    w.shaker().stop();
}

TEST(Shaker, ADurationEndsTheShakeThenReturnsTheStageAfterAPause) {
    Started w;
    w.begin();
    Callbacks::Shaker_SetPower(500, 500);  // large, so that a move to the origin by chance is unlikely
    // A negative time means that the callback has not run yet. The wait below ends when it turns
    // positive, or after one second if it never does.
    double calledAt = -1;
    double start = w.rt().clock().now();
    Callbacks::Shaker_ShakeScene(200, [&] {
        calledAt = w.rt().clock().now() - start;
        EXPECT_FALSE(w.shaker().isShaking());  // stopped before the callback runs
    });
    while (calledAt < 0 && w.rt().clock().now() - start < 1000) w.frames(1);
    EXPECT_GE(calledAt, 200);
    // A frame lasts 1000 / 60, about 16.7 ms, and the time is checked once a frame. The callback
    // must therefore come on the first frame at or past 200 ms, which is before 216.7 ms.
    EXPECT_LT(calledAt, 200 + 1000.0 / 60);
    platform::Point last = w.at();
    // The end of the shake leaves the stage where the last move put it. Going back to the origin
    // is a separate, later step.
    EXPECT_NE(last, (platform::Point{0, 0}));
    w.frames(2);  // 33 ms: still at the last offset, no longer moving
    EXPECT_EQ(w.at(), last);
    // Four frames after the end make about 67 ms, so the return falls somewhere between 33 and 67
    // ms after the callback.
    w.frames(2);
    EXPECT_EQ(w.at(), (platform::Point{0, 0}));
    // Nothing may move the stage once it is back, so a leftover frame subscription would show
    // here.
    EXPECT_EQ(w.track(6), std::vector<platform::Point>(6, {0, 0}));
}

TEST(Shaker, ASecondStartRestartsWithOneMoveAFrameAndReplacesTheDuration) {
    Started w;
    w.begin();
    Callbacks::Shaker_SetPower(500, 500);
    int first = 0, second = 0;
    Callbacks::Shaker_ShakeScene(200, [&] { ++first; });
    // Three frames, an odd number, so the next frame would be a holding one if the count carried
    // on. The path below expects a move first, which needs the count to start again.
    w.frames(3);
    // The second start comes at about 50 ms and asks for 300 ms, so the shake should end near 350
    // ms. The twelve frames tracked next run to about 250 ms, past the 200 ms at which the first
    // duration would have stopped it.
    Callbacks::Shaker_ShakeScene(300, [&] { ++second; });
    // Subscribed twice, the count would step by two a frame and every frame would move.
    expectMovesOnOddFrames(w.track(12), 500, 500);
    w.frames(20);  // past 350 ms from the first start
    // The replaced duration takes its callback with it: the first one is dropped, not run early or
    // late.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(w.shaker().isShaking());

    // A start just after a stop is not pulled back to the origin by the stop's pending return.
    Callbacks::Shaker_ShakeScene();
    w.shaker().stop();
    Callbacks::Shaker_ShakeScene();
    // Eight frames are about 133 ms, longer than the pause before a stopped stage is returned. A
    // return still pending would fall inside this path and could break one of the held pairs.
    auto path = w.track(8);
    for (size_t i = 1; i < path.size(); i += 2) EXPECT_EQ(path[i], path[i - 1]) << i;

    // A game that ends mid-shake leaves the engine's stage at its origin.
    w.game.reset();
    // The stage belongs to the engine and outlives the game, so an offset left behind would still
    // be there for whatever uses the engine next.
    EXPECT_EQ(w.at(), (platform::Point{0, 0}));
}

// A world with a particle image in the effects folder and a few effect files beside it.
struct EffectsWorld : Started {
    // The files are all written before begin(), so they are in place when the game starts. The
    // checks are EXPECT because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    EffectsWorld() {
        // 4 x 4 pixels at four bytes each make the 64 bytes, all 255.
        platform::PixelBuffer dot{4, 4, std::vector<uint8_t>(64, 255), false};
        auto fx = engine.resources / "game/content/effects";
        std::filesystem::create_directories(fx);
        EXPECT_TRUE(platform::Display::savePixels(dot, fx / "dot.png"));
        // A real image outside the effects folder. Since it exists, the effect that names it can
        // fail only because of where textures are looked for.
        EXPECT_TRUE(platform::Display::savePixels(dot, engine.resources / "root.png"));
        writeText(fx / "good.json", json({{"textureFileName", "dot.png"}, {"maxParticles", 5}}).dump());
        writeText(fx / "full.json", json({{"textureFileName", "game/content/effects/dot.png"}}).dump());
        writeText(fx / "outside.json", json({{"textureFileName", "root.png"}}).dump());
        // The text stops after the comma, so it cannot be parsed.
        writeText(fx / "broken.json", R"({"textureFileName": "dot.png",)");
        writeText(fx / "bare.json", json({{"maxParticles", 5}}).dump());
        begin();
    }
};

TEST(Effects, EmittersComeFromTheEffectFileWithTheTextureInTheEffectsFolder) {
    EffectsWorld w;
    auto good = Callbacks::Effects_NewEmitter("good");
    ASSERT_TRUE(good);
    EXPECT_TRUE(dynamic_cast<platform::EmitterObject*>(good.get()));
    // The first emitter is still held here, so its address cannot be reused and different pointers
    // really mean different emitters.
    EXPECT_NE(Callbacks::Effects_NewEmitter("good"), good);  // a new emitter every call
    EXPECT_TRUE(Callbacks::Effects_NewEmitter("full"));      // already in the folder: not put there twice
    struct Case {
        const char* name;
        const char* why;
    };
    // Each of these gives an empty pointer instead of an exception. The last name would lead back
    // to the existing good.json if it were followed, so it is the form of the name that is
    // refused, not a missing file.
    for (Case c : {Case{"missing", "no file"}, Case{"broken", "not valid JSON"},
                   Case{"outside", "the texture is looked for in the effects folder"},
                   Case{"bare", "no texture"}, Case{"../effects/good", "a name that leaves the folder"}})
        EXPECT_FALSE(Callbacks::Effects_NewEmitter(c.name)) << c.name << ": " << c.why;

    // The folder is put in front of a plain name or a subfolder path, and a path that already
    // starts with it is returned unchanged.
    EXPECT_EQ(adventure::Effects::texturePath("dot.png"), "game/content/effects/dot.png");
    EXPECT_EQ(adventure::Effects::texturePath("sub/dot.png"), "game/content/effects/sub/dot.png");
    EXPECT_EQ(adventure::Effects::texturePath("game/content/effects/dot.png"),
              "game/content/effects/dot.png");
}

TEST(Effects, EmitterElementsAndTheLayoutsServicesBuildFromTheEffectFiles) {
    EffectsWorld w;
    // The two elements differ only in the effect they name. The one whose effect is missing is
    // still built and can be found by name, but has no visual, so code that uses getVisual() must
    // check it.
    adventure::Layout layout(
        json::array({{{"name", "dust"}, {"visual", {{"type", "emitter"}, {"name", "good"}}}},
                     {{"name", "none"}, {"visual", {{"type", "emitter"}, {"name", "missing"}}}}}),
        "", platform::BaseDir::Resource, nullptr);
    auto dust = layout.getElement("dust");
    ASSERT_TRUE(dust);
    EXPECT_TRUE(dynamic_cast<platform::EmitterObject*>(dust->getVisual().get()));
    EXPECT_FALSE(layout.getElement("none")->getVisual());
    // Elements reach the emitters through these services, which the running game connects to its
    // own effects.
    EXPECT_EQ(adventure::defaultElementServices().newEmitter("good") != nullptr, true);
}

TEST(Effects, TheSampleAtticHasDustHighlightsAndDimsWithTheBrightness) {
    // The environment variable chooses the resource folder, and an empty value counts as not set.
    // Otherwise the path compiled into the test is used.
    const char* env = std::getenv("ADVENTURE_RESOURCES");
    testsupport::Headless engine{960, 640, env && *env ? env : std::filesystem::path(ADVENTURE_SAMPLE_RESOURCES)};
    auto game = std::make_unique<adventure::Game>(*engine.rt);
    // The scripts are registered before the change of scene, so they are known by the time the
    // attic is entered.
    sample::registerSceneScripts(game->getManager<adventure::SceneManager>("scene")->scripts());
    game->changeScene("attic", 0.0);
    // The change of scene and the first particles both need frames to pass before they can be
    // checked.
    for (int i = 0; i < 30; ++i) engine.rt->step();
    ASSERT_EQ(Callbacks::Game_GetCurrentSceneAlias(), "attic");
    auto dust = game->getCurrentScene()->getElement("dust");
    ASSERT_TRUE(dust);
    auto* emitter = dynamic_cast<platform::EmitterObject*>(dust->getVisual().get());
    ASSERT_TRUE(emitter) << "the effect file or its particle image is missing";
    EXPECT_GT(emitter->particleCount(), 0);

    // Points of interest are ringed by the "poi" effect while highlighting is on.
    Callbacks::Game_EnablePOIHighlighting();
    // The door becomes a point of interest after highlighting was turned on, so its ring has to
    // appear without turning highlighting on again.
    Callbacks::Scene_AddPointOfInterest("door");
    for (int i = 0; i < 3; ++i) engine.rt->step();
    EXPECT_TRUE(dynamic_cast<platform::EmitterObject*>(
        game->getCurrentScene()->getElement("door")->poiHighlight().get()));

    // The scene's darkening overlay follows the brightness setting from the next frame.
    auto overlay = game->getCurrentScene()->brightnessOverlay();
    ASSERT_TRUE(overlay);
    // At the default brightness of 1 the overlay is fully transparent.
    EXPECT_FLOAT_EQ(overlay->alpha(), 0);
    Callbacks::Display_SetBrightness(0);
    engine.rt->step();
    EXPECT_FLOAT_EQ(overlay->alpha(), 0.5f);  // 1 - the bottom of the default range
    game.reset();
}

TEST(Sprites, TheLoaderRegistersTheDefaultThenTheBranchEntriesOnEveryBranchChange) {
    Started w;
    const json walk = {{"imageSheet", "hero"},
                       {"sequenceData", {{{"name", "walk"}, {"start", 1}, {"count", 4}}}}};
    const json run = {{"imageSheet", "hero-b"}, {"sequenceData", json::array()}};
    // The file must exist before begin(), since the sprites are expected right after the start
    // without any branch change.
    writeText(w.engine.resources / "game/content/data/sprites.dat",
              json({{"default", {{"hero", walk}, {"cat", {{"imageSheet", "cat"}}}}}, {"b", {{"hero", run}}}})
                  .dump());
    w.begin();
    EXPECT_EQ(Callbacks::Sprites_GetSprite("hero"), walk);
    // An unknown name gives a null value, not an exception or an empty object.
    EXPECT_EQ(Callbacks::Sprites_GetSprite("unknown"), json());
    Callbacks::Branch_Set("b");
    EXPECT_EQ(Callbacks::Sprites_GetSprite("hero"), run);  // the branch's entry wins
    // Branch "b" has no cat of its own, so the default's entry still answers.
    EXPECT_EQ(Callbacks::Sprites_GetSprite("cat"), json({{"imageSheet", "cat"}}));
    Callbacks::Branch_Set("default");
    // Going back must bring the default's hero again. Entries of the branch that was left may not
    // linger.
    EXPECT_EQ(Callbacks::Sprites_GetSprite("hero"), walk);

    Callbacks::Sprites_AddSprite("cat", {{"imageSheet", "first"}});
    // Adding a name that is already registered replaces the whole entry, so the last one wins.
    Callbacks::Sprites_AddSprite("cat", {{"imageSheet", "second"}});
    EXPECT_EQ(Callbacks::Sprites_GetSprite("cat"), json({{"imageSheet", "second"}}));
    // The elements' services read the same registry, so a sprite added at run time reaches them
    // too.
    EXPECT_EQ(adventure::defaultElementServices().sprite("cat"), json({{"imageSheet", "second"}}));
}

TEST(DisplaySettings, BrightnessIsTheFlagOrTheDefaultMappedOntoTheRange) {
    {
        Started w;  // no display section at all
        w.begin();
        // With true the brightness is mapped onto the range, without it the plain setting is
        // returned. Both give 1 here because the default range ends at 1.
        EXPECT_EQ(Callbacks::Display_GetBrightness(true), 1.0);
        EXPECT_EQ(Callbacks::Display_GetBrightness(), 1.0);
        EXPECT_EQ(Callbacks::Display_GetForcedScale(), 1.0);
        EXPECT_EQ(Callbacks::Display_GetForcedScaleMultipler(), 1.0);
        Callbacks::Game_SetFlag("display-brightness", 0);
        EXPECT_EQ(Callbacks::Display_GetBrightness(), 0.0);  // a stored 0 is not the default
        EXPECT_EQ(Callbacks::Display_GetBrightness(true), 0.5);
    }
    Started w(
        {}, {{"default",
              {{"display", {{"brightness", {{"default", 0.4}, {"range", {{"min", 0.2}, {"max", 0.6}}}}}}}}}});
    w.begin();
    // The plain value is the configured default, not yet mapped.
    EXPECT_DOUBLE_EQ(Callbacks::Display_GetBrightness().get<double>(), 0.4);
    // The mapping is min + value * (max - min): 0.2 + 0.4 * (0.6 - 0.2) = 0.36. The first 0.4 is
    // the brightness, the second the width of the range.
    EXPECT_DOUBLE_EQ(Callbacks::Display_GetBrightness(true).get<double>(), 0.2 + 0.4 * 0.4);
    Callbacks::Display_SetBrightness(2);  // the line goes on past 1; nothing is clamped
    // 0.2 + 2 * 0.4 = 1.0, which lies above the configured maximum of 0.6.
    EXPECT_DOUBLE_EQ(Callbacks::Display_GetBrightness(true).get<double>(), 1.0);

    // The lines are counted before and after because earlier calls have already logged flag
    // events.
    size_t before = w.linesStartingWith("event flag/set").size();
    Callbacks::Display_SetBrightness();  // stores the current value again, and says so
    EXPECT_EQ(w.linesStartingWith("event flag/set").size(), before + 1);
    EXPECT_EQ(Callbacks::Game_GetFlag("display-brightness"), 2);
}

TEST(DisplaySettings, TheForcedSuffixGivesTheScaleAndItsMultiplier) {
    // The scale is null when no usable number can be read from the suffix. The elements' services
    // then answer 1, so drawing code always has a number to multiply by.
    struct Case {
        json suffix;
        json scale, multiplier;
        double elementScale;
    };
    // The multiplier is one over the scale: "@4x" gives 4 and 0.25. When there is no scale it
    // stays at 1.
    const Case cases[] = {
        {nullptr, 1.0, 1.0, 1},       {"@2x", 2.0, 0.5, 2},     {"@4x", 4.0, 0.25, 4},
        {"@1.5x", 1.5, 1 / 1.5, 1.5}, {"@hd", nullptr, 1.0, 1}, {"@x", nullptr, 1.0, 1},
        {"@0x", nullptr, 1.0, 1},  // no scale rather than a division by zero
    };
    for (const Case& c : cases) {
        json display = json::object();
        // A null suffix stands for a setting that is absent, so the key is left out.
        if (!c.suffix.is_null()) display["forcedSuffix"] = c.suffix;
        Started w({}, {{"default", {{"display", display}}}});
        w.begin();
        // The suffix comes back as it was configured, even when no scale can be read from it.
        EXPECT_EQ(Callbacks::Display_GetForcedSuffix(), c.suffix);
        EXPECT_EQ(Callbacks::Display_GetForcedScale(), c.scale) << c.suffix;
        EXPECT_DOUBLE_EQ(Callbacks::Display_GetForcedScaleMultipler().get<double>(),
                         c.multiplier.get<double>())
            << c.suffix;
        auto& services = adventure::defaultElementServices();
        // The services return a plain string, so a missing suffix becomes an empty one there.
        EXPECT_EQ(services.forcedSuffix(), c.suffix.is_string() ? c.suffix.get<std::string>() : "");
        EXPECT_DOUBLE_EQ(services.forcedScale(), c.elementScale) << c.suffix;
    }
}

}  // namespace
