// The "scene" manager on a running game: aliases follow the branch, scene flags carry the alias
// (and the branch off the default), and the scene operations of the facade reach the current scene.
#include <gtest/gtest.h>

#include "scene_game_support.h"

using namespace scenetest;
using adventure::Callbacks;

namespace {

// One alias is mapped to a different room on each branch, and the manager has to answer for
// whichever branch is set at the time of the call.
TEST(SceneManager, AliasesFollowTheBranch) {
    GameScenes g;
    json data = {{"default", {{"aliases", {{"room1", "game/room1"}}}, {"names", {{"room1", "Scene_Room1"}}}}},
                 {"winter", {{"aliases", {{"room1", "game/room2"}}}}}};
    // The game's own manager was created with the earlier data, so the changed file is tested
    // through a second manager.
    writeText(g.engine.resources / "game/content/data/scenes.dat", data.dump());
    adventure::SceneManager fresh(*g.game);  // reads the file anew
    EXPECT_EQ(fresh.getSceneFromAlias("room1"), "game/room1");
    Callbacks::Branch_Set("winter");
    EXPECT_EQ(fresh.getSceneFromAlias("room1"), "game/room2");
    // The reverse lookup follows the branch as well: on "winter" game/room2 goes by the alias
    // room1.
    EXPECT_EQ(fresh.getAlias("game/room2"), "room1");
    Callbacks::Branch_Set("default");
    EXPECT_EQ(fresh.getSceneFromAlias("room1"), "game/room1");
    // An unknown name gives no value, not an empty string.
    EXPECT_EQ(fresh.getVerboseName("nowhere"), std::nullopt);
}

// A flag's key is the alias, a dash and the name: "Lit" set in room1 is stored as "room1-Lit". A
// given alias replaces the current one, so "Open" for room2 becomes "room2-Open" although room1 is
// on screen.
TEST(SceneManager, SceneFlagsAreKeptUnderTheAlias) {
    GameScenes g;
    g.enter("room1");
    EXPECT_EQ(Callbacks::Scene_GetCurrentSceneAlias(), "room1");
    Callbacks::Scene_SetFlag("Lit", true);
    EXPECT_EQ(g.game->getFlag("room1-Lit"), true);
    EXPECT_EQ(Callbacks::Scene_GetFlag("Lit"), true);
    Callbacks::Scene_SetFlag("Open", 3, std::string("room2"));
    EXPECT_EQ(g.game->getFlag("room2-Open"), 3);
    EXPECT_EQ(Callbacks::Scene_GetFlag("Open", std::string("room2")), 3);

    // A front-end screen has no alias: nothing is stored or read without one.
    g.game->loadFrontendScene("options");
    EXPECT_TRUE(Callbacks::Scene_GetCurrentSceneAlias().is_null());
    // Tries to overwrite the flag with false from a screen without an alias; room1's value has to
    // stay true.
    Callbacks::Scene_SetFlag("Lit", false);
    EXPECT_EQ(g.game->getFlag("room1-Lit"), true);
    EXPECT_TRUE(Callbacks::Scene_GetFlag("Lit").is_null());
}

// Off the default branch its name goes between alias and flag, as in "room1-winter-Lit"; on the
// default it is left out.
TEST(SceneManager, SceneFlagsNameTheBranchOffTheDefault) {
    const std::pair<const char*, const char*> cases[] = {{"default", "room1-Lit"},
                                                         {"winter", "room1-winter-Lit"}};
    for (auto [branch, key] : cases) {
        SCOPED_TRACE(branch);
        GameScenes g;
        g.enter("room1");
        Callbacks::Branch_Set(branch);
        Callbacks::Scene_SetFlag("Lit", true);
        EXPECT_EQ(g.game->getFlag(key), true);
        EXPECT_EQ(Callbacks::Scene_GetFlag("Lit"), true);
        // Naming the current room explicitly must lead to the same key as leaving the alias out,
        // branch included.
        EXPECT_EQ(Callbacks::Scene_GetFlag("Lit", std::string("room1")), true);
        // Checked only off the default, since on the default branch this is the very key that was
        // just written.
        if (std::string(branch) != "default") {
            EXPECT_TRUE(g.game->getFlag("room1-Lit").is_null());
        }
    }
}

TEST(SceneManager, FacadeOperationsActOnTheCurrentSceneOrDoNothing) {
    GameScenes g;
    g.enter("room1");
    ASSERT_TRUE(Callbacks::Scene_GetElement("door"));
    Callbacks::Scene_HideElement("door");
    EXPECT_EQ(g.game->getCurrentScene()->isElementVisible("door"), false);
    Callbacks::Scene_ShowElement("door");
    // The door is no point of interest by its layout, so the count of 1 comes from this call.
    Callbacks::Scene_AddPointOfInterest("door");
    EXPECT_EQ(Callbacks::Scene_CountPointsOfInterest(), 1);
    Callbacks::Scene_ClearPointsOfInterest();
    EXPECT_EQ(Callbacks::Scene_GetLayoutDirectory(), "game/content/layouts/game/room1/");
    EXPECT_EQ(Callbacks::Scene_GetLayoutDirectory(std::string("room2")), "game/content/layouts/game/room2/");
    EXPECT_EQ(Callbacks::Scene_GetVisual(), g.game->getCurrentScene()->getVisual());

    int fired = 0;
    // The timer is found by its name, paused and resumed by that name, and then cancelled by its
    // handle, so both ways of addressing it are covered.
    auto id = Callbacks::Scene_NewTimer(
        50, [&] { ++fired; }, 1, "t");
    ASSERT_FALSE(id.is_null());
    EXPECT_EQ(Callbacks::Scene_GetTimer("t"), id);
    EXPECT_FALSE(Callbacks::Scene_PauseTimer("t").is_null());
    EXPECT_EQ(Callbacks::Scene_ResumeTimer("t"), true);
    Callbacks::Scene_CancelTimer(id);  // by its handle
    // The timer was resumed before it was cancelled, so a failed cancel would let it fire during
    // these frames.
    g.frames(6);
    EXPECT_EQ(fired, 0);
}

// The static operations stay callable after the game is gone, and each has to give an empty answer
// or do nothing.
TEST(SceneManager, WithoutAGameTheOperationsDoNothing) {
    GameScenes g;
    // Only the game goes; the engine stays, which is why a display object can still be made below.
    // The fixture's destructor resets the pointer again, which does nothing on an empty one.
    g.game.reset();
    EXPECT_TRUE(Callbacks::Scene_NewTimer(10, [] {}).is_null());
    EXPECT_TRUE(Callbacks::Scene_GetCurrentSceneAlias().is_null());
    EXPECT_TRUE(Callbacks::Scene_GetAlias("game/room1").is_null());
    Callbacks::Scene_SkipPuzzle();
    Callbacks::Game_ChangeScene("room1");
    Callbacks::Game_CreateSceneBlocker();
    // Collected as JSON values so that a single loop can require null from all of them, including
    // a count, which is null here and not 0.
    const json answers[] = {
        Callbacks::Scene_GetTimer("t"),
        Callbacks::Scene_PauseTimer("t"),
        Callbacks::Scene_ResumeTimer("t"),
        Callbacks::Scene_NewTransition(g.rt().display().newRect(nullptr, 0, 0, 1, 1), {}),
        Callbacks::Scene_GetTransition("t"),
        Callbacks::Scene_GetLayoutDirectory(),
        Callbacks::Scene_GetLayoutDirectory(std::string("room1")),
        Callbacks::Scene_GetFlag("Lit"),
        Callbacks::Scene_GetData(),
        Callbacks::Scene_CountPointsOfInterest(),
        Callbacks::Game_HasSceneBeenVisited("room1"),
        Callbacks::Game_GetPreviousSceneName(),
    };
    for (const auto& answer : answers) EXPECT_TRUE(answer.is_null()) << answer.dump();
    // These return objects or lists instead of JSON, so empty means a null pointer or an empty
    // list.
    EXPECT_EQ(Callbacks::Scene_GetElement("door"), nullptr);
    EXPECT_EQ(Callbacks::Scene_GetVisual(), nullptr);
    EXPECT_TRUE(Callbacks::Scene_GetPointsOfInterest().empty());
    // These give nothing back to compare; what is tested is that they return normally without a
    // game.
    Callbacks::Scene_SetFlag("Lit", true);
    Callbacks::Scene_CancelTimers();
    Callbacks::Scene_MoveElementToScreenEdge("door", "left");
    Callbacks::Game_CloseOverlayScene("popup");
    Callbacks::Game_GoToLeftScene();
}

}  // namespace
