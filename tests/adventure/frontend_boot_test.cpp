// The boot chain: from launch through the splash, watermark, warning and tap-to-continue screens
// to the hub, the first-run screens or play, as the configuration and the save files decide.
#include <gtest/gtest.h>

#include "frontend_support.h"

using adventure::Callbacks;
using fronttest::bootConfig;
using fronttest::FrontEnd;
using nlohmann::json;
using Path = std::vector<std::string>;

namespace {

struct Route {
    const char* what;
    json frontEnd;  // laid over the transition time
    json top;       // top-level and game keys
    int save;       // a player slot saved before launch (0: a first launch)
    Path path;      // the primary scenes, splash first, until the chain waits or play starts
    int slot;       // the current slot at the end
};

json layouts(std::initializer_list<const char*> keys) {
    json out = json::object();
    for (const char* key : keys) out[key] = "-";
    return out;
}

TEST(BootChain, RoutesByConfigurationAndSaves) {
    const json firstRun = layouts({"brightness", "playedBeforePopup"});
    const Route routes[] = {
        {"first launch, defaults", {{"layouts", firstRun}}, {}, 0, {"splashScreen", "tapToContinue"}, 1},
        {"first launch, no tap screen",
         {{"layouts", firstRun}, {"hasTapToContinueScreen", false}},
         {},
         0,
         {"splashScreen", "brightness"},
         1},
        {"a save, tap screen", {}, {}, 3, {"splashScreen", "tapToContinue"}, 0},
        {"a save, no tap screen",
         {{"hasTapToContinueScreen", false}},
         {},
         3,
         {"splashScreen", "mainMenu"},
         3},
        {"a save, the pack hub",
         {{"hasTapToContinueScreen", false}, {"layouts", layouts({"packSelection"})}},
         {},
         2,
         {"splashScreen", "packSelection"},
         2},
        {"watermark, a save",
         {{"hasWatermark", true}},
         {},
         3,
         {"splashScreen", "watermarkScreen", "tapToContinue"},
         0},
        {"watermark and warning, first launch",
         {{"hasWatermark", true}, {"hasWarning", true}},
         {},
         0,
         {"splashScreen", "watermarkScreen", "warningScreen", "game/room1"},
         1},
        {"warning, a save",
         {{"hasWarning", true}},
         {},
         4,
         {"splashScreen", "warningScreen", "tapToContinue"},
         0},
        {"warning, first launch",
         {{"hasWarning", true}},
         {},
         0,
         {"splashScreen", "warningScreen", "game/room1"},
         1},
        {"first launch, an initial front-end screen",
         {{"layouts", firstRun}},
         {{"game", {{"initialScene", "room1"}, {"initialFrontEndScene", "languageSelection"}}},
          {"showPlayedBeforePopup", true}},
         0,
         {"splashScreen", "languageSelection"},
         1},
        {"first launch, the played-before question",
         {{"layouts", firstRun}},
         {{"showPlayedBeforePopup", true}},
         0,
         {"splashScreen", "playedBeforePopup"},
         1},
        {"first launch, the question asked for but missing",
         {},
         {{"showPlayedBeforePopup", true}},
         0,
         {"splashScreen", "tapToContinue"},
         1},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.what);
        FrontEnd g(bootConfig(r.frontEnd, r.top));
        if (r.save) g.makeSave(r.save);
        g.launch();
        // Up to the splash, both notices (4000 ms and four fades each) and play's second, and a
        // while longer once the last screen is there, for any step too many to show.
        for (int frame = 0, settled = 0; frame < 800 && settled < 60; ++frame) {
            g.frames(1);
            settled = g.primaryName() == r.path.back() ? settled + 1 : 0;
        }
        EXPECT_EQ(g.path(), r.path);
        EXPECT_EQ(g.game->currentSlotIndex(), r.slot);
    }
}

TEST(BootChain, TheSplashWaitsTwoSecondsAndAFirstLaunchGetsTheExperiencedPresets) {
    FrontEnd g;
    g.launch();
    g.ms(1900);
    EXPECT_EQ(g.primaryName(), "splashScreen");
    g.ms(200);
    EXPECT_EQ(g.primaryName(), "tapToContinue");
    EXPECT_EQ(Callbacks::Game_HasPlayerPlayedAQuarrowGameBefore(), json(true));
    EXPECT_EQ(Callbacks::Game_AreTooltipsEnabled(), json(false));
    // The tap screen's activation saved slot 1: the tap now finds a save and goes to the hub.
    EXPECT_TRUE(Callbacks::Game_AtleastOneSaveExists());
    g.tap("tapAnywhere");
    EXPECT_EQ(g.primaryName(), "mainMenu");
    EXPECT_EQ(g.game->currentSlotIndex(), 1);
    EXPECT_EQ(Callbacks::Game_GetFlag("Global_JustLeftTapToContinueScene"), json(true));
}

TEST(BootChain, AKeyReleaseContinuesWithoutMarkingTheSlot) {
    FrontEnd g;
    g.makeSave(2);
    g.launch();
    g.ms(2100);
    ASSERT_EQ(g.primaryName(), "tapToContinue");
    g.rt().input().key("space", "down");
    g.frames(1);
    EXPECT_EQ(g.primaryName(), "tapToContinue") << "the release continues, not the press";
    g.rt().input().key("space", "up");
    g.frames(1);
    EXPECT_EQ(g.primaryName(), "mainMenu");
    EXPECT_EQ(g.game->currentSlotIndex(), 2) << "the slot \"saveslot\" names";
    EXPECT_TRUE(Callbacks::Game_GetFlag("Global_JustLeftTapToContinueScene").is_null());
}

TEST(BootChain, APressMarksTheSlotThatWasCurrentBefore) {
    FrontEnd g;
    g.makeSave(2);
    g.launch();
    g.ms(2100);
    ASSERT_EQ(g.primaryName(), "tapToContinue");
    g.tap("tapAnywhere");
    ASSERT_EQ(g.game->currentSlotIndex(), 2);
    EXPECT_TRUE(Callbacks::Game_GetFlag("Global_JustLeftTapToContinueScene").is_null());
    EXPECT_EQ(Callbacks::Game_GetFlag("Global_JustLeftTapToContinueScene", 0), json(true))
        << "the front-end slot was current when the screen was pressed";
}

TEST(BootChain, ASlotLeftInPlayIsResumedAndItsFileRemoved) {
    FrontEnd g(bootConfig({{"hasWatermark", true}}));
    g.makeSave(5);
    testsupport::writeText(g.engine.documents / "slot.dat", "5");
    g.launch();
    g.ms(100 + 1000 + 200);
    EXPECT_EQ(g.path(), (Path{"splashScreen", "game/room1"})) << "no watermark, no tap screen";
    EXPECT_EQ(g.game->currentSlotIndex(), 5);
    EXPECT_FALSE(std::filesystem::exists(g.engine.documents / "slot.dat"));
}

TEST(BootChain, TheTapScreenPulsesItsCaption) {
    FrontEnd g;
    g.makeSave(1);
    g.launch();
    for (int i = 0; i < 200 && g.primaryName() != "tapToContinue"; ++i) g.frames(1);
    ASSERT_EQ(g.primaryName(), "tapToContinue");
    auto caption = g.find("tapAnywhere")->getVisual();
    g.frames(60 + 45);  // a second's wait, then the fade down
    EXPECT_NEAR(caption->alpha(), 0.3, 0.05);
    g.frames(45);
    EXPECT_NEAR(caption->alpha(), 1.0, 0.05);
    g.frames(45);
    EXPECT_NEAR(caption->alpha(), 0.3, 0.05) << "and so on without end";
}

}  // namespace
