/*
 * Checks what a game has done by the end of its start-up and what the static facade answers
 * before, during and after it. GameWorld supplies the files, the configuration and a log of trace
 * lines, and most order checks compare positions in that log. Start-up runs from the branch
 * manager through configuration, service managers, slot 0 and the photo album to the splash
 * screen, and then subscribes to events and opens the player slots. Tests replace a manager's
 * factory where they need to look at the game in the middle of that sequence.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "core_support.h"

using adventure::Callbacks;
using adventure::Game;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The middle part comes from the game's own list, so this checks the placing of branch and
// photoAlbum around it. The fixed count of 24 in the test below catches a change in that list.
std::vector<std::string> expectedManagerOrder() {
    std::vector<std::string> names = {"branch"};
    for (const auto& n : Game::serviceManagerNames()) names.push_back(n);
    names.push_back("photoAlbum");
    return names;
}

TEST(CoreStartup, CreatesTheManagersByNameInTheFixedOrder) {
    coretest::GameWorld w;
    auto& game = w.start();
    EXPECT_EQ(game.managerOrder(), expectedManagerOrder());
    ASSERT_EQ(game.managerOrder().size(), 24u);
    std::vector<std::string> traced;
    // Cuts off "manager ", which is 8 characters long, and leaves the name.
    for (const auto& l : w.linesStartingWith("manager ")) traced.push_back(l.substr(8));
    EXPECT_EQ(traced, expectedManagerOrder());
    for (const auto& name : expectedManagerOrder()) {
        ASSERT_NE(game.getManager(name), nullptr) << name;
        // A manager has to carry the name it was registered under, since lookups and trace lines
        // both use it.
        EXPECT_EQ(game.getManager(name)->name(), name);
    }
    EXPECT_EQ(game.getManager("hud"), nullptr);
    EXPECT_EQ(game.getManager("nope"), nullptr);
}

TEST(CoreStartup, RunsItsStepsInOrder) {
    coretest::GameWorld w;
    w.start();
    // A missing line gives -1, which would pass as "earlier" on the left side of a comparison. The
    // check inside reports it by name, so such a pass cannot hide it.
    auto at = [&](const std::string& line) {
        int i = w.indexOf(line);
        EXPECT_GE(i, 0) << "missing: " << line;
        return i;
    };
    // The branch before the configuration, the configuration before the service managers.
    EXPECT_LT(at("manager branch"), at("config"));
    EXPECT_LT(at("config"), at("manager system"));
    // Slot 0 is current, and announced, before the photo album exists and before slots 1 to 8.
    EXPECT_LT(at("manager gameObjects"), at("load 0"));
    EXPECT_LT(at("load 0"), at("event game/loaded 0"));
    EXPECT_LT(at("event game/loaded 0"), at("manager photoAlbum"));
    EXPECT_LT(at("event game/loaded 0"), at("slot 1"));
    // The photo album, then the splash (the environment overlay before both: see below).
    EXPECT_LT(at("manager photoAlbum"), at("frontend splashScreen"));
    // One front-end load in the whole start-up: nothing else is shown before or after the splash.
    EXPECT_EQ(w.linesStartingWith("frontend ").size(), 1u);
    // Events are subscribed after the splash, and the player slots open last, in order.
    EXPECT_LT(at("frontend splashScreen"), at("subscribed"));
    for (int i = 1; i <= 8; ++i) {
        // Checked for each slot, and the neighbours are compared too, which together fix the full
        // order from 1 to 8.
        EXPECT_LT(at("subscribed"), at("slot " + std::to_string(i)));
        if (i > 1) {
            EXPECT_LT(at("slot " + std::to_string(i - 1)), at("slot " + std::to_string(i)));
        }
    }
    // Only slot 0 was made current.
    EXPECT_EQ(w.linesStartingWith("load ").size(), 1u);
}

// The environment overlay is built, the first scene of the run, before the photo album exists:
// from the framework's folder, or from the game's layout that the configuration names.
TEST(CoreStartup, BuildsTheEnvironmentOverlayFirst) {
    struct Case {
        json config;
        bool fromTheGame;
    };
    // The third configuration names a path that climbs out of the layouts folder. It is not
    // followed, and the overlay comes from the framework's folder as if nothing had been
    // configured.
    const Case cases[] = {{json::object(), false},
                          {{{"environment", {{"layout", "weather"}}}}, true},
                          {{{"environment", {{"layout", "../../../config"}}}}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config.dump());
        coretest::GameWorld w(c.config);
        // The element "rain" is in the layout written here, so finding it later tells which of the
        // two folders the overlay was built from.
        coretest::writeText(w.engine.resources / "game/content/layouts/global/weather/scene.layout",
                            R"([{"name": "rain", "visual": {"type": "shape", "width": 4, "height": 4}}])");
        adventure::ManagerRegistry registry = adventure::coreManagerRegistry();
        bool environmentBeforeAlbum = false;
        json frontEndAtAlbum;
        // The factory runs at the moment the album is due, so it can record what already exists
        // then. It captures local variables by reference, which works because start-up calls it
        // before they go out of scope.
        registry.add("photoAlbum", [&](Game& g) {
            environmentBeforeAlbum = g.getOverlayScene("environment") != nullptr;
            frontEndAtAlbum = Callbacks::Game_IsInFrontEnd();
            return std::make_unique<adventure::Manager>("photoAlbum");
        });
        auto& game = w.start(registry);
        EXPECT_TRUE(environmentBeforeAlbum);
        EXPECT_EQ(frontEndAtAlbum, json(false)) << "the first load clears the front-end mark";
        auto environment = game.getOverlayScene("environment");
        ASSERT_TRUE(environment);
        EXPECT_EQ(environment->getElement("rain") != nullptr, c.fromTheGame);
        // No other overlay may be open once start-up ends.
        EXPECT_EQ(game.openOverlayNames(), std::vector<std::string>{"environment"});
        EXPECT_EQ(game.primarySceneName(), json("splashScreen"));
    }
}

TEST(CoreStartup, PublishesTheGameBeforeTheManagersAreBuilt) {
    coretest::GameWorld w;
    adventure::ManagerRegistry registry = adventure::coreManagerRegistry();
    Game* seenByManager = nullptr;
    json branchSeenByManager;
    // Replaces a service manager with a probe that runs during start-up. A manager may use the
    // facade in its own construction, so both the game instance and the branch must already answer
    // here.
    registry.add("effects", [&](Game& g) {
        seenByManager = Game::instance();
        EXPECT_EQ(seenByManager, &g);
        branchSeenByManager = Callbacks::Branch_Get();
        return std::make_unique<adventure::Manager>("effects");
    });
    auto& game = w.start(registry);
    EXPECT_EQ(seenByManager, &game);
    EXPECT_EQ(branchSeenByManager, json("default"));
    EXPECT_EQ(Game::instance(), &game);
    // Destroying the game must withdraw the published pointer, or the facade would go on using a
    // dead object.
    w.game.reset();
    EXPECT_EQ(Game::instance(), nullptr);
}

TEST(CoreStartup, OpensTheFrontEndSlotAndEightPlayerSlots) {
    coretest::GameWorld w;
    auto& game = w.start();
    EXPECT_EQ(game.currentSlotIndex(), 0);
    ASSERT_TRUE(game.isLoaded());
    // Without an index the call gives the current slot, here slot 0. With an index it covers the
    // player slots 1 to 8, so asking for 0 or 9 below gives null.
    EXPECT_EQ(game.getSaveSlot()->getIndex(), 0);
    for (int i = 1; i <= 8; ++i) {
        ASSERT_TRUE(game.getSaveSlot(i)) << i;
        EXPECT_EQ(game.getSaveSlot(i)->getIndex(), i);
    }
    EXPECT_EQ(game.getSaveSlot(0), nullptr);
    EXPECT_EQ(game.getSaveSlot(9), nullptr);
    // The photo album made the front-end slot's folders.
    for (const char* sub : {"full", "notes", "thumbnails"})
        EXPECT_TRUE(fs::is_directory(w.docs() / "photos/0" / sub));
    // Opening the player slots writes nothing.
    EXPECT_FALSE(game.atleastOneSaveExists());
}

TEST(CoreStartup, FillsTheConfigurationDefaults) {
    // Names a single nested value, minWidth, to show that defaults are filled in at depth: the
    // configured 120 stays and the missing maxWidth beside it becomes 350.
    coretest::GameWorld w(
        json({{"inventory", {{"views", {{"horizontalSmall", {{"itemName", {{"minWidth", 120}}}}}}}}}}),
        json({{"default", {{"name", "Sample"}, {"fps", 30}}}}));
    auto& game = w.start();
    const auto& config = game.getConfig();
    EXPECT_EQ(config.getValue("input"), json({{"type", "touch"}}));
    EXPECT_TRUE(Callbacks::Game_IsInputTypeTouch());
    EXPECT_EQ(config.game()["camera"], json({{"enabled", false}}));
    EXPECT_EQ(config.getValue("build"), json::object());
    // With no build section configured, version and build number answer 0, while an app ID has no
    // default and is null.
    EXPECT_EQ(Callbacks::Game_GetVersion(), json(0));
    EXPECT_EQ(Callbacks::Game_GetBuild(), json(0));
    EXPECT_TRUE(Callbacks::Game_GetAppID("apple").is_null());
    EXPECT_EQ(config.getValue("hud"), json({{"messageDisplayTime", 3000}, {"textAdditionalTime", 0}}));
    EXPECT_EQ(config.getValue("inventory")["views"]["horizontalSmall"]["itemName"],
              json({{"minWidth", 120}, {"maxWidth", 350}}));
    EXPECT_EQ(Callbacks::Game_GetName(), json("Sample"));
    EXPECT_EQ(Callbacks::Game_GetFPS(), json(30));
    EXPECT_EQ(Callbacks::Config_GetValue("sceneTransitionTime"), json(500));
}

TEST(CoreStartup, AppliesEveryDisplayDefaultOfTheConfiguration) {
    // Colours come in several lengths. Three numbers get an alpha of 1, six are cut to the first
    // four, and the single 0.5 becomes the grey (0.5, 0.5, 0.5, 1). The unknown name must not stop
    // the others from being applied.
    coretest::GameWorld w(json::object(), {{"default",
                                            {{"displayDefaults",
                                              {{"background", {0.1, 0.2, 0.3}},
                                               {"fillColor", {1, 0, 0, 0.5, 7, 7}},  // the first four
                                               {"strokeColor", {0, 1, 0}},
                                               {"lineColor", 0.5},
                                               {"anchorX", 0},
                                               {"anchorY", 1},
                                               {"magTextureFilter", "nearest"},
                                               {"noSuchDefault", 1}}}}}});
    w.start(coretest::withoutScenes());
    auto& display = w.rt().display();
    EXPECT_EQ(display.background, (platform::Color{0.1f, 0.2f, 0.3f, 1}));
    // Display objects take the defaults when they are created, so the rectangle has to be made
    // after start-up.
    auto rect = display.newRect(nullptr, 0, 0, 4, 4);
    EXPECT_EQ(rect->fill().color, (platform::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(rect->strokeColor(), (platform::Color{0, 1, 0, 1}));
    EXPECT_EQ(display.newLine(nullptr, {{0, 0}, {1, 1}})->color(), (platform::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(rect->anchorX(), 0);
    EXPECT_EQ(rect->anchorY(), 1);
    // The "mag" filter governs enlarging alone; smoothing when shrinking keeps its own default.
    EXPECT_FALSE(display.defaults.sampling.smoothWhenLarger);
    EXPECT_TRUE(display.defaults.sampling.smoothWhenSmaller);
}

TEST(CoreStartup, LeavesAConfigurationWithoutInventoryViewsAlone) {
    coretest::GameWorld w({{"inventory", {{"bar", true}}}, {"input", {{"type", "mouse"}}}}, json::object());
    auto& game = w.start();
    // The item name widths are filled into existing views only. An inventory section without views
    // must come back unchanged, with no views added.
    EXPECT_EQ(game.getConfig().getValue("inventory"), json({{"bar", true}}));
    EXPECT_EQ(Callbacks::Game_GetInputType(), json("mouse"));
    EXPECT_FALSE(Callbacks::Game_IsInputTypeTouch());

    // The first game is released before the second starts, because the published instance is a
    // single one.
    w.game.reset();
    // Neither a configuration nor game data: start-up has to complete, and no inventory section is
    // made up.
    coretest::GameWorld bare(nullptr, nullptr);
    auto& other = bare.start();
    EXPECT_TRUE(other.getConfig().getValue("inventory").is_null());
}

TEST(CoreStartup, BuildsTheFrontEndLayoutTable) {
    // Shows three kinds of entry: a name selects a folder among the game's own layouts, "-"
    // selects the framework's folder for that key, and a path leading outside is rejected.
    coretest::GameWorld w(json(
        {{"frontEnd",
          {{"layouts", {{"mainMenu", "myMenu"}, {"packSelection", "-"}, {"evil", "../../../config"}}}}},
         {"build",
          {{"version", "1.2"}, {"build", 7}, {"appIDs", {{"apple", "id1"}}}, {"supportedStores", {"a"}}}}}));
    auto& game = w.start();
    for (const auto& key : Game::builtInFrontEndScreens()) {
        // Skipped because the table gives it a layout of the game's own, checked separately below.
        if (key == "mainMenu") continue;
        EXPECT_EQ(game.frontEndLayoutFolder(key), "adventure/scenes/frontend/" + key) << key;
    }
    EXPECT_EQ(Game::builtInFrontEndScreens().size(), 18u);
    EXPECT_EQ(game.frontEndLayoutFolder("mainMenu"), "game/content/layouts/frontEnd/myMenu");
    EXPECT_EQ(game.frontEndLayoutFolder("packSelection"), "adventure/scenes/frontend/packSelection");
    EXPECT_TRUE(Callbacks::Game_DoesFrontEndSceneExist("packSelection"));
    // This key is not named in the table above, and so it answers false where packSelection, named
    // with "-", answers true.
    EXPECT_FALSE(Callbacks::Game_DoesFrontEndSceneExist("branchSelection"));
    // A layout that would lie outside the layouts folder is no screen.
    EXPECT_FALSE(Callbacks::Game_DoesFrontEndSceneExist("evil"));
    EXPECT_EQ(Callbacks::Game_GetVersion(), json("1.2"));
    EXPECT_EQ(Callbacks::Game_GetBuild(), json(7));
    EXPECT_EQ(Callbacks::Game_GetAppID("apple"), json("id1"));
    EXPECT_EQ(Callbacks::Game_GetSupportedStores(), json({"a"}));
}

TEST(CoreStartup, KeepsTheRawGameDataOfEveryBranch) {
    const json data = {{"default", {{"name", "A"}}}, {"b", {{"name", "B"}}}};
    coretest::GameWorld w(json::object(), data);
    w.start();
    // Without an argument the whole data comes back with its branch keys. With one, that branch's
    // part comes back alone, and an unknown branch gives null instead of falling back to the
    // default.
    EXPECT_EQ(Callbacks::Game_GetData(), data);
    EXPECT_EQ(Callbacks::Game_GetData("b"), json({{"name", "B"}}));
    EXPECT_TRUE(Callbacks::Game_GetData("c").is_null());
}

TEST(CoreStartup, TheSplashScreenBecomesTheFirstPrimaryScene) {
    coretest::GameWorld w;
    auto& game = w.start();
    EXPECT_EQ(game.primarySceneName(), json("splashScreen"));
    EXPECT_TRUE(game.isInFrontEnd());
    EXPECT_EQ(game.currentSlotIndex(), 0);
    // The splash screen also has to survive being updated, not just being loaded.
    w.frames(3);
}

TEST(CoreStartup, StartsWithTheShippedResources) {
    testsupport::Headless engine(960, 640, ADVENTURE_SAMPLE_RESOURCES);
    // Declared after the engine and so destroyed before it, which matters because the game is
    // built on the engine's runtime.
    Game game(*engine.rt);
    EXPECT_TRUE(game.getConfig().game().contains("name"));
    EXPECT_EQ(game.managerOrder().size(), 24u);
    for (int i = 0; i < 3; ++i) engine.rt->step();
}

// Temporary files of a save that a kill cut short are cleared at start-up from the folders the
// game writes into, and only those files.
TEST(CoreStartup, ClearsTheTemporaryFilesOfAnInterruptedSave) {
    coretest::GameWorld w;
    // Makes a process number that belonged to a real process which has ended, since the temporary
    // file names carry such a number. The child leaves through _exit, so it does not run the test
    // program's exit handlers or flush its buffers a second time.
    pid_t child = fork();
    if (child == 0) _exit(0);
    // Waiting reaps the child. Until then its number would still be taken by a zombie process, and
    // the files could pass for those of a running one.
    waitpid(child, nullptr, 0);
    const std::string stale = ".tmp-" + std::to_string(child) + "-3-5eed";
    const std::vector<fs::path> cleared = {"boxes/.slot-1.box" + stale, ".settings.json" + stale};
    // Each of these misses one condition: the first lies in a folder that is not cleared, the
    // second has no temporary suffix, and the third does not begin with a dot.
    const std::vector<fs::path> kept = {"photos/.shot.png" + stale, "boxes/.notes", "boxes/mine.tmp-1-2-3"};
    for (const auto& f : cleared) coretest::writeText(w.docs() / f, "half");
    for (const auto& f : kept) coretest::writeText(w.docs() / f, "mine");
    w.start();
    for (const auto& f : cleared) EXPECT_FALSE(fs::exists(w.docs() / f)) << f;
    for (const auto& f : kept) EXPECT_TRUE(fs::exists(w.docs() / f)) << f;
}

TEST(CoreFacade, OperationsWithoutTheirTargetDoNothingAndAnswerAbsent) {
    // Before any game exists.
    EXPECT_TRUE(Callbacks::Game_GetFlag("x").is_null());
    EXPECT_FALSE(Callbacks::Game_IsLoaded());
    Callbacks::Game_SetFlag("x", 1);
    Callbacks::Game_Save();

    coretest::GameWorld w;
    w.start(coretest::withoutScenes());
    EXPECT_TRUE(Callbacks::Hud_GetTextSpeed().is_null());  // no HUD yet: no speed to read
    Callbacks::Hud_Hide();
    Callbacks::Hud_ShowButton("back");
    bool ran = false;
    // Without a scene there is nothing to own the timer, so null comes back. The 90 frames below
    // give a timer that was started all the same time to reveal itself.
    EXPECT_TRUE(Callbacks::Scene_NewTimer(1000, [&] { ran = true; }).is_null());
    EXPECT_TRUE(Callbacks::Environment_IsEffectActive("rain").is_null());
    EXPECT_TRUE(Callbacks::Game_GetCurrentSceneName().is_null());
    EXPECT_EQ(Callbacks::Game_GetCurrentScene(), nullptr);
    EXPECT_EQ(Callbacks::Game_GetSaveSlot(0), nullptr);
    bool called = false;
    // Slot 0 cannot be exported or imported, and the callback is not called at all, not even with
    // a failure value. Code that waits for the callback has to allow for that.
    Callbacks::Game_ExportSaveSlot(0, [&](const json&) { called = true; });
    Callbacks::Game_ImportSaveSlot(0, "CODE", [&](const json&) { called = true; });
    w.frames(90);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(called);
    EXPECT_EQ(Callbacks::Game_GetContentDirectory(true), "game/content");
    EXPECT_EQ(Callbacks::Game_GetContentDirectory(), "game/content/");
    EXPECT_EQ(Callbacks::Game_GetLayoutsDirectory(), "game/content/layouts/");
    EXPECT_EQ(Callbacks::Game_GetScenesDirectory(), "game.resources.scenes.");
    EXPECT_EQ(Callbacks::Game_GetBaseDirectory(), w.engine.resources.string());
    EXPECT_EQ(Callbacks::Game_GetInventory(), w.game->getManager("inventory"));
    EXPECT_FALSE(Callbacks::Game_IsDebugEnabled());
    // The calls made before any game existed left nothing behind; the new game starts on slot 0 as
    // usual.
    EXPECT_EQ(Callbacks::Game_GetSaveSlotIndex(), json(0));
}

TEST(CoreFacade, PlayStateSwitchesReadAndWrite) {
    coretest::GameWorld w;
    w.start(coretest::withoutScenes());
    EXPECT_EQ(Callbacks::Game_IsActive(), json(false));
    // One function both reads and writes: with an argument it sets the state and answers null,
    // without one it answers the current value.
    EXPECT_TRUE(Callbacks::Game_IsActive(true).is_null());
    EXPECT_EQ(Callbacks::Game_IsActive(), json(true));
    Callbacks::Game_IsActive(false);
    EXPECT_EQ(Callbacks::Game_IsActive(), json(false));
    Callbacks::Game_HaveLeftGameTemporarily(true);
    EXPECT_EQ(Callbacks::Game_HaveLeftGameTemporarily(), json(true));
    EXPECT_EQ(Callbacks::Game_IsInFrontEnd(), json(true));
    Callbacks::Game_IsInFrontEnd(false);
    EXPECT_EQ(Callbacks::Game_IsInFrontEnd(), json(false));
    Callbacks::Game_EnableDebugDragMode();
    EXPECT_TRUE(Callbacks::Game_IsDebugDragModeEnabled());
    Callbacks::Game_DisableDebugDragMode();
    EXPECT_FALSE(Callbacks::Game_IsDebugDragModeEnabled());
}

TEST(CoreFacade, TheBranchManagerAnswersAndAnnounces) {
    coretest::GameWorld w(json::object(), {{"default", {{"name", "A"}}}, {"b", {{"name", "B"}}}});
    w.start();
    EXPECT_EQ(Callbacks::Branch_Get(), json("default"));
    EXPECT_EQ(Callbacks::Branch_GetDefaultBranchName(), "default");
    Callbacks::Branch_Set("b");
    EXPECT_EQ(Callbacks::Branch_Get(), json("b"));
    EXPECT_EQ(Callbacks::Game_GetName(), json("B"));
    // Called without a name, it goes back to the default branch.
    Callbacks::Branch_Set();
    EXPECT_EQ(Callbacks::Branch_Get(), json("default"));
    EXPECT_EQ(w.linesStartingWith("event branch/set").size(), 2u);
    Callbacks::Branch_Set("default");
    // Setting the branch that is already current is announced again, so listeners must cope with
    // an event that changes nothing.
    EXPECT_EQ(w.linesStartingWith("event branch/set").size(), 3u);
    EXPECT_EQ(Callbacks::Game_GetName(), json("A"));
}

}  // namespace
