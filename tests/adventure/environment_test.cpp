// The environment layer: named effects started, stopped, hidden and shown one by one, the layer
// kept on top and hidden while play is left, and its script choosing the effects of each room.
#include "adventure/environment.h"

#include <gtest/gtest.h>

#include <functional>

#include "adventure/callbacks.h"
#include "adventure/hud.h"
#include "adventure/scene.h"
#include "adventure/scenes/global/environment/scene.h"
#include "core_support.h"
#include "platform/display/display.h"
#include "platform/display/emitter.h"

using adventure::Callbacks;
using adventure::Environment;
using adventure::EnvironmentScript;
using nlohmann::json;
using platform::EmitterObject;
using State = platform::EmitterObject::State;

namespace {

// Two effects, a second "rain" behind the first, an emitter whose effect file is missing and a
// plain shape.
const json kWeather = json::array({
    {{"name", "rain"}, {"visual", {{"type", "emitter"}, {"name", "rain"}}}},
    {{"name", "snow"}, {"visual", {{"type", "emitter"}, {"name", "snow"}}}},
    {{"name", "rain"}, {"visual", {{"type", "emitter"}, {"name", "rain"}}}},
    {{"name", "ghost"}, {"visual", {{"type", "emitter"}, {"name", "missing"}}}},
    {{"name", "sign"}, {"visual", {{"type", "shape"}, {"width", 4}, {"height", 4}}}},
});

// A null argument leaves the effects key out altogether, while any other value, even one of the
// wrong type, goes in unchanged. Tests use this to tell a missing table from a malformed one.
json weatherConfig(const json& effects) {
    json section = {{"layout", "weather"}};
    if (!effects.is_null()) section["effects"] = effects;
    return {{"environment", section}};
}

// A game whose environment overlay is the layout above, with three rooms, an overlay "popup", the
// The engine's emitter of the index-th element of that name.
EmitterObject* emitterIn(const adventure::Scene& overlay, const std::string& name, size_t index = 0) {
    // Names may repeat, so index picks among the elements sharing one: ("rain", 1) is the second
    // rain. The result is null when there are too few elements or when the visual is not an
    // emitter, as with "sign". The element keeps ownership of the object behind the pointer.
    auto elements = overlay.getElements(name);
    if (index >= elements.size()) return nullptr;
    return dynamic_cast<EmitterObject*>(elements[index]->getVisual().get());
}

// HUD and the three screens that play leaves for. `beforeTheFirstScreen` runs once the layer is
// made, before the splash screen loads (and the script hides what no list names for it).
struct World : coretest::GameWorld {
    // The files are written before start(), because the game loads its layouts and scene table
    // from them once it runs. By the time the constructor returns, the splash screen has loaded
    // and the script has already reacted to it, so a test that needs the layer's untouched state
    // must pass the hook.
    explicit World(const json& config = weatherConfig(nullptr),
                   std::function<void(adventure::Game&)> beforeTheFirstScreen = {})
        : GameWorld(config) {
        auto res = engine.resources;
        // 64 bytes are 4 by 4 pixels of four channels, all opaque white.
        platform::PixelBuffer dot{4, 4, std::vector<uint8_t>(64, 255), false};
        EXPECT_TRUE(platform::Display::savePixels(dot, res / "game/content/effects/dot.png"));
        // Effect files exist for these two alone, which leaves the "missing" effect of "ghost"
        // without one.
        for (const char* effect : {"rain", "snow"})
            coretest::writeText(res / "game/content/effects" / (std::string(effect) + ".json"),
                                json({{"textureFileName", "dot.png"},
                                      {"maxParticles", 30},
                                      {"particleLifespan", 2},
                                      {"duration", -1}})
                                    .dump());
        coretest::writeText(res / "game/content/layouts/global/weather/scene.layout", kWeather.dump());
        json aliases = json::object();
        for (const char* room : {"room1", "room2", "room3", "popup"}) {
            // Gives for example room1 -> "game/room1". Tests enter rooms by alias, and
            // primarySceneName() then reports the full name.
            aliases[room] = std::string("game/") + room;
            coretest::writeText(res / "game/content/layouts/game" / room / "scene.layout", "[]");
        }
        coretest::writeText(res / "game/content/data/scenes.dat",
                            json{{"default", {{"aliases", aliases}}}}.dump());
        coretest::writeText(res / "adventure/scenes/global/environment/scene.layout", "[]");
        coretest::writeText(res / "adventure/scenes/hud/scene.layout", "[]");
        for (const char* screen : {"mainMenu", "hints", "options"})
            coretest::writeText(res / "adventure/scenes/frontend" / screen / "scene.layout", "[]");
        if (!beforeTheFirstScreen) {
            start();
            return;
        }
        // The photo album is made right after the layer, before the first screen.
        adventure::ManagerRegistry registry = adventure::coreManagerRegistry();
        // The "photoAlbum" factory is replaced by one that calls the hook and then makes the usual
        // manager. It asks a second, unmodified registry for that manager; asking the modified one
        // would call this same lambda again.
        registry.add("photoAlbum", [this, hook = std::move(beforeTheFirstScreen),
                                    base = adventure::coreManagerRegistry()](adventure::Game& g) {
            hook(g);
            return base.create("photoAlbum", g);
        });
        start(std::move(registry));
    }

    Environment& environment() { return *game->getEnvironment(); }
    std::shared_ptr<adventure::Scene> overlay() { return environment().scene(); }
    EmitterObject* emitter(const std::string& name, size_t index = 0) {
        return emitterIn(*overlay(), name, index);
    }
    // An unknown element has no visibility and counts as not visible, which the rows for unknown
    // names rely on. This is the element's own state; whether the layer around it is shown is a
    // separate question, answered by layerVisible().
    bool visible(const std::string& name) { return overlay()->isElementVisible(name).value_or(false); }
    bool layerVisible() { return environment().visual() && environment().visual()->isVisible(); }
    void enter(const std::string& alias) {
        // The frames after the call let the scene change and the script's response take place
        // before the caller looks.
        game->changeScene(alias, 0.0);
        frames(2);
    }
};

// The checks sit in the hook because once World is built the script has hidden the effects for the
// splash screen. The lines after it confirm that later state.
TEST(EnvironmentEffects, EveryEmitterIsStoppedVisibleAndMarkedAtCreation) {
    bool checked = false;
    World w(weatherConfig(nullptr), [&](adventure::Game& game) {
        // Set on entry and tested after construction, since a hook that was never called would
        // otherwise let the test pass without checking anything. The ASSERTs inside leave the
        // lambda, not the test.
        checked = true;
        auto* environment = game.getEnvironment();
        auto overlay = environment ? environment->scene() : nullptr;
        ASSERT_TRUE(overlay);
        EXPECT_EQ(overlay->layoutPath(), "game/content/layouts/global/weather");
        for (auto [name, index] : {std::pair{"rain", 0}, {"snow", 0}, {"rain", 1}}) {
            ASSERT_TRUE(emitterIn(*overlay, name, index)) << name << index;
            EXPECT_EQ(emitterIn(*overlay, name, index)->state(), State::Stopped) << name << index;
        }
        // "ghost" is marked too although it has no effect file. False means a known effect that is
        // not running; null means a name the layer does not drive as an effect.
        for (const char* name : {"rain", "snow", "ghost"})
            EXPECT_EQ(Callbacks::Environment_IsEffectActive(name), json(false)) << name;
        // Not an emitter, and never driven: no mark at all.
        EXPECT_TRUE(Callbacks::Environment_IsEffectActive("sign").is_null());
        EXPECT_TRUE(Callbacks::Environment_IsEffectActive("nope").is_null());
        for (const char* name : {"rain", "snow", "sign"})
            EXPECT_EQ(overlay->isElementVisible(name), true) << name;
    });
    EXPECT_TRUE(checked);
    // Frames are run first because an emitter that was wrongly playing would need time to produce
    // particles.
    w.frames(10);
    for (auto [name, index] : {std::pair{"rain", 0}, {"snow", 0}, {"rain", 1}})
        EXPECT_EQ(w.emitter(name, index)->particleCount(), 0) << name << index;
    EXPECT_FALSE(w.visible("rain") || w.visible("snow")) << "no list names the splash screen";
    EXPECT_TRUE(w.visible("sign")) << "the script drives emitters only";
}

// One effect driven through the facade step by step; each row is the state after its operation.
TEST(EnvironmentEffects, StartStopHideAndShowByName) {
    // The rows share one world and build on each other, so their order matters. For instance,
    // "hidden, it keeps running and its mark" expects Playing only because the row before it
    // started the rain.
    World w;
    // A room: the splash screen would move on to another screen, whose load the script hears.
    w.enter("room3");
    using Op = std::function<void(const std::string&)>;
    // Holding the four facade calls in one function type lets the table choose the operation for
    // each row.
    const Op activate = Callbacks::Environment_ActivateEffect,
             deactivate = Callbacks::Environment_DeactivateEffect, hide = Callbacks::Environment_HideEffect,
             show = Callbacks::Environment_ShowEffect;
    struct Row {
        const char* what;
        Op op;
        const char* name;
        json mark;                   // what IsEffectActive answers after it
        // Left empty for names with no emitter to look at, which skips the emitter checks in the
        // loop.
        std::optional<State> state;  // the first element's emitter
        bool visible;
    };
    const Row rows[] = {
        {"start", activate, "rain", true, State::Playing, true},
        {"hidden, it keeps running and its mark", hide, "rain", true, State::Playing, false},
        {"a hidden effect started again shows", activate, "rain", true, State::Playing, true},
        {"stopped, it stays visible", deactivate, "rain", false, State::Stopped, true},
        {"a stopped effect hidden", hide, "rain", false, State::Stopped, false},
        {"and shown", show, "rain", false, State::Stopped, true},
        {"stopped twice", deactivate, "rain", false, State::Stopped, true},
        {"a shape hides", hide, "sign", nullptr, std::nullopt, false},
        {"a shape cannot be started, nor shown by it", activate, "sign", nullptr, std::nullopt, false},
        {"nor stopped", deactivate, "sign", nullptr, std::nullopt, false},
        {"a shape shows", show, "sign", nullptr, std::nullopt, true},
        {"an emitter without its effect file has nothing to start", activate, "ghost", false, std::nullopt,
         false},
        {"an unknown name", activate, "nope", nullptr, std::nullopt, false},
        {"an unknown name stopped", deactivate, "nope", nullptr, std::nullopt, false},
        {"an unknown name shown", show, "nope", nullptr, std::nullopt, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.op(row.name);
        // Enough frames for a playing emitter to have particles, so the count below tests real
        // output and not just the reported state.
        w.frames(30);
        EXPECT_EQ(Callbacks::Environment_IsEffectActive(row.name), row.mark);
        if (row.state) {
            // An ASSERT, because the next line dereferences the pointer.
            ASSERT_TRUE(w.emitter(row.name));
            EXPECT_EQ(w.emitter(row.name)->state(), *row.state);
            if (*row.state == State::Playing) {
                EXPECT_GT(w.emitter(row.name)->particleCount(), 0);
            }
        }
        EXPECT_EQ(w.visible(row.name), row.visible);
        // Only the first of a name is driven: the second rain never starts.
        EXPECT_EQ(w.emitter("rain", 1)->state(), State::Stopped);
        EXPECT_EQ(w.emitter("snow")->state(), State::Stopped) << "another effect is left alone";
    }
}

TEST(EnvironmentEffects, DeactivatingAllStopsEveryEffectAndLeavesTheRestAlone) {
    World w;
    w.enter("room3");
    for (const char* name : {"rain", "snow"}) Callbacks::Environment_ActivateEffect(name);
    // Snow is hidden while still running, so the test covers stopping an effect that is not
    // visible and can tell whether stopping it would make it show again.
    Callbacks::Environment_HideEffect("snow");
    w.frames(5);
    Callbacks::Environment_DeactivateAllEffects();
    for (const char* name : {"rain", "snow"}) {
        EXPECT_EQ(Callbacks::Environment_IsEffectActive(name), json(false)) << name;
        EXPECT_EQ(w.emitter(name)->state(), State::Stopped) << name;
    }
    EXPECT_FALSE(w.visible("snow")) << "stopping changes no visibility";
    // Still null, not false: stopping everything does not give a mark to an element that had none.
    EXPECT_TRUE(Callbacks::Environment_IsEffectActive("sign").is_null());
}

TEST(EnvironmentLayer, EveryFrameRaisesItAboveOverlaysOpenedLater) {
    World w;
    w.enter("room1");
    w.game->loadOverlayScene("popup");
    auto popup = w.game->getOverlayScene("popup")->getVisual();
    auto layer = w.environment().visual();
    // Positions can be compared only among children of one parent, so a shared parent is required
    // before the indices are read.
    ASSERT_TRUE(popup && layer && layer->parent() == popup->parent());
    // The popup was opened later and starts out on top, since a higher index is drawn above a
    // lower one. Without this check the test could pass even if the layer had been on top from the
    // beginning.
    EXPECT_LT(layer->parent()->indexOf(layer.get()), layer->parent()->indexOf(popup.get()));
    w.frames(1);
    EXPECT_GT(layer->parent()->indexOf(layer.get()), layer->parent()->indexOf(popup.get()));
}

// Leaving play for each of the three screens hides the whole layer, its effects running on
// beneath; starting play again shows it.
TEST(EnvironmentLayer, HiddenWhilePlayIsLeftAndShownWhenPlayStarts) {
    // Two kinds of visibility are kept apart here. The rain's list names the screens that play
    // leaves for, so the script keeps the rain element visible there; what disappears is the layer
    // as a whole. That is why layerVisible() is false while visible("rain") is true.
    struct Leave {
        const char* screen;
        void (*leave)();
    };
    const Leave leaves[] = {{"mainMenu", [] { Callbacks::Game_ShowMainMenu(); }},
                            {"hints", [] { Callbacks::Game_ShowHints(); }},
                            {"options", [] { Callbacks::Game_ShowSettings(); }}};
    // The options screen opens its audio sub-screen by itself, which the effect follows too.
    World w(weatherConfig({{"rain", {"room1", "mainMenu", "hints", "options", "audio"}}}));
    // Game_ShowFirstGameScene is expected to lead back to this room at the end of each pass, so it
    // is set before the loop begins.
    w.game->getConfig().section("game")["initialScene"] = "room1";
    w.enter("room1");
    // The HUD has to be open for the list of open overlays checked below, which expects
    // "environment" and "hud".
    w.game->createHud();
    Callbacks::Environment_Show();
    w.game->setActive(true);
    for (const Leave& l : leaves) {
        SCOPED_TRACE(l.screen);
        // Each pass must begin in the room with the rain running and the layer shown. The end of
        // the pass before brings that state back, so the screens can be tried one after another in
        // one world.
        ASSERT_EQ(Callbacks::Environment_IsEffectActive("rain"), json(true));
        EXPECT_TRUE(w.layerVisible());
        l.leave();
        // Read directly after the call with no frame in between: both the new screen and the
        // hidden layer are expected at once.
        ASSERT_EQ(w.game->primarySceneName(), json(l.screen));
        EXPECT_FALSE(w.layerVisible());
        EXPECT_EQ(w.game->openOverlayNames(), (std::vector<std::string>{"environment", "hud"}))
            << "the layer stays open";
        w.frames(10);
        EXPECT_EQ(w.emitter("rain")->state(), State::Playing) << "the effects run on beneath";
        EXPECT_TRUE(w.visible("rain"));
        Callbacks::Game_ShowFirstGameScene();
        // Unlike leaving, starting play is given 70 frames before its result is checked.
        w.frames(70);
        ASSERT_EQ(w.game->primarySceneName(), json("game/room1"));
        EXPECT_TRUE(w.layerVisible());
        EXPECT_TRUE(w.visible("rain"));
    }
}

// The overlay's script, through a run of rooms and overlays: an effect runs where its list names
// the scene's alias and is hidden, still running, everywhere else.
TEST(EnvironmentScene, EachSceneRunsTheEffectsListedForItsAlias) {
    // The rows are one continuous visit, not separate cases. Marks build up along the way: snow is
    // first started in room2, so its mark is false in the first row and stays true from the second
    // row on, even where it is hidden. "fog" is listed for room1 but has no element in the layout,
    // and its mark stays null throughout.
    World w(weatherConfig({{"rain", {"room1", "room2"}}, {"snow", {"room2"}}, {"fog", {"room1"}}}));
    struct Row {
        const char* what;
        std::function<void(World&)> go;
        bool rainShown, snowShown;
        json rainMark, snowMark;
    };
    const Row rows[] = {
        {"the first room", [](World& w) { w.enter("room1"); }, true, false, true, false},
        {"an alias under two effects runs both", [](World& w) { w.enter("room2"); }, true, true, true, true},
        {"a room no list names hides all, running", [](World& w) { w.enter("room3"); }, false, false, true,
         true},
        {"back in the first room", [](World& w) { w.enter("room1"); }, true, false, true, true},
        {"an overlay over it hides the room's effects",
         [](World& w) {
             w.game->loadOverlayScene("popup");
             w.frames(2);
         },
         false, false, true, true},
        {"closing it brings them back",
         [](World& w) {
             // Closing the popup loads no new room, yet the effects of the room beneath must
             // return: rain shows again, while snow, not listed for room1, stays hidden.
             w.game->closeOverlayScene("popup");
             w.frames(2);
         },
         true, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.go(w);
        // Extra frames after the move show that the result holds and is not just a passing state.
        w.frames(20);
        EXPECT_EQ(w.visible("rain"), row.rainShown);
        EXPECT_EQ(w.visible("snow"), row.snowShown);
        EXPECT_EQ(Callbacks::Environment_IsEffectActive("rain"), row.rainMark);
        EXPECT_EQ(Callbacks::Environment_IsEffectActive("snow"), row.snowMark);
        for (const char* name : {"rain", "snow"}) {
            // An effect not yet started has a false mark and a stopped emitter, as snow has in the
            // first row, so Playing is asked only of the marked ones.
            if (Callbacks::Environment_IsEffectActive(name) == json(true)) {
                EXPECT_EQ(w.emitter(name)->state(), State::Playing) << name;
            }
        }
        EXPECT_TRUE(Callbacks::Environment_IsEffectActive("fog").is_null()) << "a name with no emitter";
    }
    auto* script = dynamic_cast<EnvironmentScript*>(w.overlay()->getScript());
    ASSERT_TRUE(script);
    // One entry per name in layout order: the second rain adds nothing, "sign" is left out as a
    // shape, and "ghost" is included despite its missing effect file.
    EXPECT_EQ(script->availableEffects(), (std::vector<std::string>{"rain", "snow", "ghost"}));
}

// Without an `effects` table nothing is wanted: each scene load hides every effect.
TEST(EnvironmentScene, WithoutEffectsEveryEffectIsHiddenAtEachLoad) {
    // Null leaves the table out of the configuration; an array is a table of the wrong type. Both
    // must hide the effects, but only the array is expected to produce a message.
    for (const json& effects : {json(nullptr), json::array({"rain"})}) {
        SCOPED_TRACE(effects.dump());
        // Capture begins before World is built so that messages printed during startup are
        // included. Only one capture may be open at a time, so it is closed again within the same
        // pass.
        testing::internal::CaptureStderr();
        World w(weatherConfig(effects));
        // Started by hand on purpose: entering the room must then hide a running effect, and its
        // mark must survive.
        Callbacks::Environment_ActivateEffect("rain");
        w.enter("room1");
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(w.visible("rain"));
        EXPECT_FALSE(w.visible("snow"));
        EXPECT_EQ(Callbacks::Environment_IsEffectActive("rain"), json(true)) << "hidden, not stopped";
        // Comparing two booleans checks both directions: the message must appear for the array and
        // must be absent for null.
        EXPECT_EQ(err.find("environment: effects is not a record") != std::string::npos, !effects.is_null())
            << err;
    }
}

// wantedEffects is called on the class with plain JSON, so this test needs no world. For room2
// both the rain and snow lists contain the alias, giving two names. The string "room1" under fog
// does not count as a list even though it equals the alias, and the number in mist's list matches
// nothing.
TEST(EnvironmentScene, WhichEffectsAScenesAliasWants) {
    const json effects = {{"rain", {"room1", "room2"}}, {"snow", {"room2"}}, {"fog", "room1"}, {"mist", {1}}};
    using Names = std::set<std::string>;
    EXPECT_EQ(EnvironmentScript::wantedEffects(effects, "room1"), (Names{"rain"})) << "fog's list is no list";
    EXPECT_EQ(EnvironmentScript::wantedEffects(effects, "room2"), (Names{"rain", "snow"}));
    EXPECT_EQ(EnvironmentScript::wantedEffects(effects, "room3"), Names{});
    EXPECT_EQ(EnvironmentScript::wantedEffects(json::array(), "room1"), Names{});
}

// The framework's own folder, with no effects, when the game names no layout or one outside its
// layouts; the script is the framework's either way.
TEST(EnvironmentScene, TheFrameworksOwnLayoutUnlessTheGameNamesOne) {
    struct Case {
        json config;
        std::string folder;
        // Whether a message about the layout is expected on stderr. Naming no layout is normal and
        // silent; naming an unusable one is reported, and the framework's folder is used in its
        // place.
        bool complaint;
    };
    // "weather" resolves to game/content/layouts/global/weather, so three steps up from that
    // global folder make "../../../config" point to game/config, outside the layouts. The last
    // case gives a number where a name is needed.
    const Case cases[] = {
        {json::object(), "adventure/scenes/global/environment", false},
        {weatherConfig(nullptr), "game/content/layouts/global/weather", false},
        {{{"environment", {{"layout", "../../../config"}}}}, "adventure/scenes/global/environment", true},
        {{{"environment", {{"layout", 3}}}}, "adventure/scenes/global/environment", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config.dump());
        testing::internal::CaptureStderr();
        World w(c.config);
        std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(w.overlay());
        EXPECT_EQ(w.overlay()->layoutPath(), c.folder);
        // Checked in every case, including the game's own layout, because the folder decides the
        // elements but not the script.
        EXPECT_TRUE(dynamic_cast<EnvironmentScript*>(w.overlay()->getScript()));
        EXPECT_EQ(err.find("environment: layout") != std::string::npos, c.complaint) << err;
    }
}

}  // namespace
