// Leaving play for the hints and options screens and starting play again, in a running game.
#include <gtest/gtest.h>

#include <algorithm>

#include "adventure/hud.h"
#include "adventure/scene.h"
#include "scene_game_support.h"

using adventure::Callbacks;
using nlohmann::json;
using scenetest::GameScenes;
using testsupport::writeText;

namespace {

// A stand-in screen that notes what it finds when it is built.
struct ScreenScript : adventure::SceneScript {
    std::vector<std::string>* log;
    std::string name;
    ScreenScript(std::vector<std::string>& into, std::string n) : log(&into), name(std::move(n)) {}
    void onLoad() override {
        for (const char* flag : {"HintsLoadedFromGame", "SettingsLoadedFromGame"})
            log->push_back(name + " finds " + flag + "=" + Callbacks::Game_GetFlag(flag).dump());
    }
};

struct FlowGame : GameScenes {
    explicit FlowGame(const json& config = json::object()) : GameScenes(config) {
        const json screen = json::array(
            {{{"name", "backToGame"}, {"visual", {{"type", "shape"}, {"width", 100}, {"height", 40}}}}});
        writeText(engine.resources / "adventure/scenes/frontend/mainMenu/scene.layout", screen.dump());
        // The hints and options screens go back to play by their "resume" entries.
        const json resume = json::array(
            {{{"name", "resume"}, {"visual", {{"type", "shape"}, {"width", 100}, {"height", 40}}}}});
        for (const char* name : {"hints", "options"})
            writeText(engine.resources / "adventure/scenes/frontend" / name / "scene.layout", resume.dump());
        writeText(engine.resources / "adventure/scenes/hud/scene.layout", json::array().dump());
        enter("room1");
        game->createHud();
        game->getHud()->show();
        game->loadOverlayScene("popup");
        game->setActive(true);
        frames(5);
        log.clear();
    }
    void recordScreens() {
        for (const char* name : {"hints", "options"})
            scenes().scripts().add(std::string("adventure/scenes/frontend/") + name + "/scene",
                                   [this, name] { return std::make_unique<ScreenScript>(log, name); });
    }
    bool hudVisible() {
        auto v = game->getHud()->visual();
        return v && v->isVisible();
    }
    void pressBackToGame() {
        frames(1);  // a screen fades in from nothing: it is touched once it shows
        auto button = game->getCurrentScene()->getElement("resume");
        if (!button) button = game->getCurrentScene()->getElement("backToGame");
        ASSERT_TRUE(button);
        auto b = *button->getBounds();
        rt().input().touch("began", 0, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        rt().input().touch("ended", 0, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        frames(2);
    }
    size_t at(const std::string& line) {
        return size_t(std::find(log.begin(), log.end(), line) - log.begin());
    }
};

struct FlowLeaveCase {
    const char* screen;
    const char* flag;
    void (*leave)();
};

const FlowLeaveCase kLeaves[] = {
    {"hints", "HintsLoadedFromGame", [] { Callbacks::Game_ShowHints(); }},
    {"options", "SettingsLoadedFromGame", [] { Callbacks::Game_ShowSettings(); }},
};

TEST(GameFlow, LeavingPlayForHintsOrOptionsSavesAPictureAndTheScreenFindsItsFlag) {
    for (const FlowLeaveCase& c : kLeaves) {
        FlowGame g;
        g.recordScreens();
        const std::string other =
            std::string(c.flag) == "HintsLoadedFromGame" ? "SettingsLoadedFromGame" : "HintsLoadedFromGame";
        c.leave();
        EXPECT_EQ(g.primaryName(), c.screen);
        // The room goes before the screen comes, and the screen is built with its flag already true.
        EXPECT_LT(g.at("room1 onDestroy"), g.at(std::string("scene/loaded ") + c.screen)) << c.screen;
        EXPECT_NE(g.at(std::string(c.screen) + " finds " + c.flag + "=true"), g.log.size()) << c.screen;
        EXPECT_NE(g.at(std::string(c.screen) + " finds " + other + "=null"), g.log.size()) << c.screen;
        EXPECT_EQ(g.game->openOverlayNames(), std::vector<std::string>({"environment", "hud"})) << c.screen;
        EXPECT_FALSE(g.game->isActive()) << c.screen;
        EXPECT_FALSE(g.hudVisible()) << c.screen;
        EXPECT_TRUE(g.rt().files().exists(g.game->getSaveImagePath(), platform::BaseDir::Documents))
            << c.screen;
        EXPECT_EQ(Callbacks::Game_GetSceneToLoadOnResume(), "game/room1") << c.screen;
        g.frames(5);
        EXPECT_FALSE(g.hudVisible()) << "a show still pending from play must not bring the HUD back";
    }
}

// The stand-in screens go back to play from their button, and clear their flag as they go.
TEST(GameFlow, TheHintsAndOptionsScreensReturnToTheRoomTheyWereOpenedFrom) {
    for (const FlowLeaveCase& c : kLeaves) {
        FlowGame g;
        c.leave();
        ASSERT_EQ(g.primaryName(), c.screen);
        Callbacks::Game_SetFlag("dialogue-conversationActive", true);
        g.pressBackToGame();
        g.frames(70);  // the options screen goes through the second that starting play takes
        EXPECT_EQ(g.primaryName(), "game/room1") << c.screen;
        EXPECT_EQ(Callbacks::Game_GetFlag(c.flag), false) << c.screen;
        EXPECT_EQ(Callbacks::Game_GetFlag("dialogue-conversationActive"), false) << c.screen;
        EXPECT_TRUE(g.game->isActive()) << c.screen;
        EXPECT_TRUE(g.hudVisible()) << c.screen;
    }
}

// A scene to resume that is gone must not keep the player on the hints screen.
TEST(GameFlow, TheHintsScreenFallsBackToTheInitialSceneAndStaysUsableWhenNothingLoads) {
    FlowGame g;
    json& game = g.game->getConfig().section("game");
    game["initialScene"] = "nowhere";
    Callbacks::Game_ShowHints();
    Callbacks::Game_SetFlag("game-sceneToLoadOnResume", "game/gone");
    g.pressBackToGame();
    EXPECT_EQ(g.primaryName(), "hints") << "nothing to load: the screen stays";
    game["initialScene"] = "room2";
    g.pressBackToGame();
    EXPECT_EQ(g.primaryName(), "game/room2") << "a second press is heard";
    EXPECT_TRUE(g.game->isActive());
}

// A game whose hub is the pack selection leaves play for it instead of the main menu.
TEST(GameFlow, TheHubIsThePackSelectionWhenTheGameHasOne) {
    FlowGame g(json{{"frontEnd", {{"layouts", {{"packSelection", "packs"}}}}}});
    writeText(g.engine.resources / "game/content/layouts/frontEnd/packs/scene.layout", json::array().dump());
    g.game->showMainMenu();
    EXPECT_EQ(g.primaryName(), "packSelection");
    EXPECT_FALSE(g.game->isActive());
}

TEST(GameFlow, StartingPlayAgainMakesNoSecondHud) {
    FlowGame g;
    auto* hud = g.game->getHud();
    g.game->showMainMenu();
    EXPECT_EQ(g.primaryName(), "mainMenu");
    g.game->showFirstGameScene();
    g.frames(70);
    EXPECT_EQ(g.primaryName(), "game/room1");
    EXPECT_EQ(g.game->getHud(), hud);
    EXPECT_TRUE(g.game->isActive());
}

}  // namespace
