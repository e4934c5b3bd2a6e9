// Loading, overlays and the scene change cross-fade, on a running game.
#include <gtest/gtest.h>

#include "scene_game_support.h"

using namespace scenetest;
using adventure::Callbacks;

namespace {

// Finds the cross-fade picture by its name among the direct children of the stage, and gives null
// when no cross-fade is showing. Tests must fetch it again after each change, since every
// cross-fade makes its own.
platform::ObjectPtr captureOf(adventure::Game&, platform::Runtime& rt) {
    for (const auto& child : rt.display().stage().children()) {
        if (child->name == "sceneChangeCapture") return child;
    }
    return nullptr;
}

TEST(SceneChange, RunsItsStepsInOrder) {
    GameScenes g;
    g.enter("room1");
    ASSERT_EQ(g.primaryName(), "game/room1");
    g.game->changeScene("room2");
    // The log is empty after enter, so the list starts with the change itself. The old room's
    // hooks finish before the new script is even made, and onActivate comes after the visit is
    // recorded, so scripts may rely on both.
    EXPECT_EQ(g.log, (std::vector<std::string>{
                         "scene/preDestroy game/room1 alias=room1",
                         "room1 onPreDestroy",
                         "scene/destroy game/room1 alias=room1",
                         "room1 onDestroy",
                         "scene/loaded room2",
                         "room2 new",
                         "room2 onLoad",
                         "scene/loaded alias=room2",
                         "scene/visited game/room2",
                         "room2 onActivate",
                         "scene/activated game/room2",
                         // The outgoing scene is met again once the new one is in: no hooks now.
                         "scene/preDestroy game/room1 alias=room1",
                         "scene/destroy game/room1 alias=room1",
                     }));
    EXPECT_EQ(g.primaryName(), "game/room2");
    // The live scenes: the environment overlay of the start-up, then the room.
    ASSERT_EQ(g.game->liveScenes().size(), 2u);
    EXPECT_EQ(g.game->liveScenes()[0]->getName(), "environment");
    EXPECT_EQ(g.game->liveScenes()[1]->getName(), "game/room2");
    EXPECT_TRUE(g.game->getCurrentScene()->isActive());
}

TEST(SceneChange, MarksTheSceneVisitedAndToResumeAndLeavesTheBackWayToTheScript) {
    GameScenes g;
    // The new room's own setup names the way back, and that must survive the load, unlike the left
    // name set before the change, which the load clears.
    g.setups["room2"] = [](RoomScript&) { Callbacks::Game_SetPreviousSceneName("room1"); };
    g.enter("room1");
    Callbacks::Game_SetLeftSceneName("room3");
    g.game->changeScene("room2", 0.0);
    EXPECT_EQ(g.game->getSceneToLoadOnResume(), "game/room2");
    EXPECT_EQ(Callbacks::Game_HasSceneBeenVisited("room1"), true);
    EXPECT_EQ(Callbacks::Game_HasSceneBeenVisited("room2"), true);
    // A scene that was not visited answers null, not false, so callers that compare with false
    // would miss it.
    EXPECT_TRUE(Callbacks::Game_HasSceneBeenVisited("room3").is_null());
    EXPECT_EQ(Callbacks::Game_GetPreviousSceneName(), "room1");
    EXPECT_TRUE(Callbacks::Game_GetLeftSceneName().is_null()) << "left and right are cleared at every load";
    EXPECT_EQ(Callbacks::Game_GetLastVisitedSceneName(), "room1");
    EXPECT_EQ(g.game->getFlag("game-sceneToLoadOnResume"), "game/room2") << "written to the slot";
}

TEST(SceneChange, CrossFadesTheCapturedScreenOverTheTransitionTime) {
    GameScenes g;
    g.enter("room1");
    g.game->changeScene("room2");  // the configured time, 500 ms by default
    auto capture = captureOf(*g.game, g.rt());
    ASSERT_TRUE(capture);
    EXPECT_TRUE(g.game->isSceneChangeRunning());
    EXPECT_EQ(g.rt().display().stage().children().back(), capture) << "above the new scene";
    EXPECT_FLOAT_EQ(capture->alpha(), 1.f);
    // A frame lasts about 16.7 ms, so 15 frames are half of the 500 ms and alpha is near 0.5. The
    // 16 that follow bring the total to about 517 ms, just past the end.
    g.frames(15);  // 250 ms
    EXPECT_NEAR(capture->alpha(), 0.5f, 0.05f);
    g.frames(16);
    EXPECT_TRUE(capture->removed());
    EXPECT_FALSE(g.game->isSceneChangeRunning());

    g.game->changeScene("room3", 100.0);
    capture = captureOf(*g.game, g.rt());
    ASSERT_TRUE(capture);
    // Seven frames are about 117 ms, enough for the 100 ms given here in place of the configured
    // time.
    g.frames(7);
    EXPECT_TRUE(capture->removed());
}

TEST(SceneChange, WithTransitionsDisabledThereIsNoCapture) {
    GameScenes g;
    g.enter("room1");
    Callbacks::Game_DisableSceneTransitions();
    g.game->changeScene("room2");
    // The change still runs in full; what disabling leaves out is the picture of the old screen.
    EXPECT_EQ(captureOf(*g.game, g.rt()), nullptr);
    EXPECT_EQ(g.primaryName(), "game/room2");
}

TEST(SceneChange, TimersOfOnLoadDieWithTheOutgoingSceneAndThoseOfOnActivateSurvive) {
    GameScenes g;
    std::vector<std::string> fired;
    g.setups["room2"] = [&](RoomScript& s) {
        s.load = [&](RoomScript&) {
            // One timer has a key and one has none, because the clean-up that comes with the
            // change must catch both kinds.
            Callbacks::Scene_NewTimer(100, [&] { fired.push_back("onLoad"); });
            Callbacks::Scene_NewTimer(
                100, [&] { fired.push_back("onLoad keyed"); }, 1, "k");
        };
        s.activate = [&](RoomScript&) {
            Callbacks::Scene_NewTimer(100, [&] { fired.push_back("onActivate"); });
        };
    };
    g.enter("room1");
    g.game->changeScene("room2");
    // Twenty frames are about 333 ms, well past the 100 ms delay of all three timers, so one that
    // is silent by now was cancelled and is not just late.
    g.frames(20);
    EXPECT_EQ(fired, std::vector<std::string>{"onActivate"});
}

TEST(SceneChange, TimersOfTheOutgoingSceneAreCancelledBeforeItGoes) {
    GameScenes g;
    int fired = 0;
    g.setups["room1"] = [&](RoomScript& s) {
        s.activate = [&](RoomScript&) {
            Callbacks::Scene_NewTimer(
                200, [&] { ++fired; }, 0, "loop");
        };
    };
    g.enter("room1");
    // Thirteen frames are about 217 ms, one firing of the 200 ms timer. The 40 frames after the
    // change add about 667 ms, time for three more firings if the timer outlived its room.
    g.frames(13);
    EXPECT_EQ(fired, 1);
    g.game->changeScene("room2");
    g.frames(40);
    EXPECT_EQ(fired, 1);
}

TEST(SceneChange, AnUnknownSceneLeavesTheCurrentOneAsItIs) {
    GameScenes g;
    int fired = 0;
    g.setups["room1"] = [&](RoomScript& s) {
        s.activate = [&](RoomScript&) { Callbacks::Scene_NewTimer(100, [&] { ++fired; }); };
    };
    g.enter("room1");
    // Besides an unknown name these are paths that climb out, an absolute path, one that would
    // reach the real room2 if its dots were collapsed, and an empty name. Each must be refused as
    // a name, before any path is resolved to a file.
    for (const char* bad : {"nowhere", "../../game/config", "/etc", "game/../game/room2", ""}) {
        SCOPED_TRACE(bad);
        g.game->changeScene(bad);
        EXPECT_EQ(g.game->loadScene(bad), nullptr);
        EXPECT_EQ(g.primaryName(), "game/room1");
        EXPECT_TRUE(g.game->getCurrentScene()->isActive());
        // An empty log means the refusal came before the first step of the change. Had the old
        // room been torn down first, its preDestroy lines would be here and the game would have no
        // scene to fall back on.
        EXPECT_TRUE(g.log.empty());
    }
    EXPECT_EQ(captureOf(*g.game, g.rt()), nullptr);
    g.frames(10);
    EXPECT_EQ(fired, 1) << "the room's own timers were left alone";
}

TEST(SceneChange, ASecondChangeDuringTheCrossFadeLoadsAtOnce) {
    GameScenes g;
    g.enter("room1");
    g.game->changeScene("room2");
    // Dropping the lines of the first change leaves those of the second, so the searches below
    // cannot match an earlier event.
    g.log.clear();
    g.game->changeScene("room3");
    EXPECT_EQ(g.primaryName(), "game/room3");
    // room2 is destroyed only once room3 is in, after room3's activation.
    auto activated = std::find(g.log.begin(), g.log.end(), "scene/activated game/room3");
    auto destroyed = std::find(g.log.begin(), g.log.end(), "room2 onPreDestroy");
    // Both lines must be present before their order means anything, since a search that fails
    // returns the end of the log and would compare as later.
    ASSERT_NE(activated, g.log.end());
    ASSERT_NE(destroyed, g.log.end());
    EXPECT_LT(activated, destroyed);
    // While the cross-fade runs, the back move is ignored.
    Callbacks::Game_SetPreviousSceneName("room1");
    g.game->goToPreviousScene();
    EXPECT_EQ(g.primaryName(), "game/room3");
    // The back move is accepted again once the default 500 ms have run out; 31 frames are about
    // 517 ms.
    g.frames(31);
    g.game->goToPreviousScene(0.0);
    EXPECT_EQ(g.primaryName(), "game/room1");
}

TEST(SceneChange, ASceneThatChangesSceneFromItsOwnPressAndTimerKeepsRunning) {
    GameScenes g;
    g.setups["room1"] = [&](RoomScript& s) {
        s.press = [](RoomScript& self, adventure::Element& e) {
            // The change runs inside the press handler, so the room is torn down while its own
            // code is still on the stack. Its memory has to last until the handler has returned.
            Callbacks::Game_ChangeScene("room2");
            // The scene and this script are destroyed but not yet freed.
            self.say("after change " + e.getName());
            return adventure::PressResult{true, std::nullopt};
        };
    };
    g.setups["room2"] = [&](RoomScript& s) {
        s.activate = [](RoomScript& self) {
            // The timer holds a plain reference to the script and uses it after the change, so the
            // script must outlive the callback that got its scene destroyed.
            Callbacks::Scene_NewTimer(50, [&self] {
                Callbacks::Game_ChangeScene("room3");
                self.say("after timer change");
            });
        };
    };
    g.enter("room1");
    auto scene = g.game->getCurrentScene();
    auto door = scene->getElement("door");
    // Gives up the test's own handle, so that it is not what keeps room1 alive during the press.
    scene.reset();
    g.game->getCurrentScene()->onElementPress(*door);
    EXPECT_EQ(g.primaryName(), "game/room2");
    EXPECT_NE(std::find(g.log.begin(), g.log.end(), "room1 after change door"), g.log.end());
    g.frames(40);
    EXPECT_EQ(g.primaryName(), "game/room3");
    EXPECT_NE(std::find(g.log.begin(), g.log.end(), "room2 after timer change"), g.log.end());
}

TEST(SceneChange, LeftAndRightMovesFollowTheirFlags) {
    GameScenes g;
    g.enter("room1");
    g.game->goToLeftScene(0.0);
    EXPECT_EQ(g.primaryName(), "game/room1") << "no flag, no move";
    Callbacks::Game_SetLeftSceneName("room2");
    // The earlier move without a flag must not have started a cross-fade, or this one would be
    // ignored.
    g.game->goToLeftScene(0.0);
    EXPECT_EQ(g.primaryName(), "game/room2");
    Callbacks::Game_SetRightSceneName("room3");
    g.game->goToRightScene(0.0);
    EXPECT_EQ(g.primaryName(), "game/room2") << "ignored while even a cross-fade of 0 ms runs";
    // A cross-fade of 0 ms still ends on a frame and not inside the call, so one frame has to pass
    // before the next move is taken.
    g.frames(1);
    g.game->goToRightScene(0.0);
    EXPECT_EQ(g.primaryName(), "game/room3");
}

TEST(SceneChange, TheSceneToResumeIsNeverAFrontEndScreenNorTheHints) {
    GameScenes g;
    g.enter("room1");
    // The options screen becomes the primary scene, yet the scene to resume stays at the last
    // room, so resuming leads back into play and not to a menu.
    g.game->loadFrontendScene("options");
    EXPECT_EQ(g.primaryName(), "options");
    EXPECT_TRUE(g.game->isInFrontEnd());
    EXPECT_EQ(g.game->getSceneToLoadOnResume(), "game/room1");
    // Setting the hints by hand is ignored in the same way: the old value stays, and no error or
    // empty value takes its place.
    g.game->setSceneToLoadOnResume("hints");
    EXPECT_EQ(g.game->getSceneToLoadOnResume(), "game/room1");
    EXPECT_EQ(g.game->getFlag("game-sceneToLoadOnResume-default"), "game/room1");
}

TEST(SceneOverlays, OpenAboveTheRoomBehindTheBlockerAndClose) {
    GameScenes g;
    g.enter("room1");
    auto room = g.game->getCurrentScene();
    // Something of the room that takes touches, under where the blocker will lie.
    int roomTouches = 0;
    auto hotspot = g.rt().display().newRect(room->getVisual().get(), 240, 160, 100, 100);
    // The comma expression counts the touch and then returns true, which marks it as handled.
    hotspot->addTouchListener([&](const platform::TouchEvent&) { return ++roomTouches, true; });

    auto popup = g.game->loadOverlayScene("popup");
    ASSERT_TRUE(popup);
    // The room hears of the overlay after the overlay's onLoad but before its onActivate. The hook
    // gets the full name "game/popup" while the event carries the alias "popup"; on closing, the
    // two are the other way round.
    EXPECT_EQ(g.log, (std::vector<std::string>{
                         "scene/loaded popup",
                         "popup new",
                         "popup onLoad",
                         "scene/loaded alias=popup",
                         "room1 onOverlaySceneOpened game/popup",
                         "overlayScene/loaded popup",
                         "scene/visited game/popup",
                         "popup onActivate",
                         "scene/activated game/popup",
                     }));
    EXPECT_TRUE(g.game->isOverlaySceneLoaded("popup"));
    EXPECT_TRUE(g.game->isOverlaySceneLoaded("game/popup"));
    EXPECT_EQ(g.game->loadOverlayScene("popup"), nullptr) << "already open, by its alias";
    EXPECT_EQ(g.primaryName(), "game/room1") << "an overlay leaves the primary scene";
    ASSERT_TRUE(g.game->layers().blocker());
    // Hanging in the room's own visual, the blocker covers the room's objects without covering the
    // overlay.
    EXPECT_EQ(g.game->layers().blocker()->parent(), room->getVisual().get());

    // The blocker swallows every touch and tap meant for the room.
    g.rt().input().touch("began", 1, 240, 160);
    g.rt().input().touch("moved", 1, 250, 160);
    g.rt().input().touch("ended", 1, 250, 160);
    EXPECT_EQ(roomTouches, 0);

    g.log.clear();
    bool closed = false;
    // Without a fade time the close runs to its end inside this call, so the callback has fired by
    // the next line. A time of 0 behaves differently, as the next test shows.
    g.game->closeOverlayScene("popup", std::nullopt, [&] { closed = true; });
    EXPECT_TRUE(closed);
    EXPECT_EQ(g.log, (std::vector<std::string>{
                         "scene/preDestroy game/popup alias=popup",
                         "popup onPreDestroy",
                         "scene/destroy game/popup alias=popup",
                         "popup onDestroy",
                         "room1 onOverlaySceneClosed popup",
                         "overlayScene/closed game/popup",
                     }));
    EXPECT_FALSE(g.game->isOverlaySceneLoaded("popup"));
    EXPECT_FALSE(g.game->layers().blocker());
    g.rt().input().touch("began", 2, 240, 160);
    g.rt().input().touch("ended", 2, 240, 160);
    // The press counts twice, once for "began" and once for "ended", which shows that touches
    // reach the room again.
    EXPECT_EQ(roomTouches, 2);
}

TEST(SceneOverlays, ClosingWithAFadeFinishesAfterThatTime) {
    GameScenes g;
    g.enter("room1");
    g.game->loadOverlayScene("popup");
    bool closed = false;
    g.game->closeOverlayScene("popup", 0.0, [&] { closed = true; });
    EXPECT_FALSE(closed) << "even a fade of 0 goes through a timer";
    EXPECT_TRUE(g.game->isOverlaySceneLoaded("popup"));
    g.frames(1);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(g.game->isOverlaySceneLoaded("popup"));
}

TEST(SceneOverlays, AreRaisedAboveTheCrossFadeFromTheNextFrame) {
    GameScenes g;
    g.enter("room1");
    auto popup = g.game->loadOverlayScene("popup");
    g.game->changeScene("room2");
    auto capture = captureOf(*g.game, g.rt());
    ASSERT_TRUE(capture);
    // The capture went on top of everything when the change began; the overlay is lifted over it
    // during a frame, so the order is right only after one has run.
    g.frames(1);
    const auto& children = g.rt().display().stage().children();
    auto at = [&](const platform::DisplayObject* o) {
        return std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == o; }) -
               children.begin();
    };
    EXPECT_GT(at(popup->getVisual().get()), at(capture.get()));
}

TEST(SceneLoading, ALoadThatFadesInRefusesOthersUntilItIsIn) {
    GameScenes g;
    g.enter("room1");
    // The scene is returned at once, though it is still transparent and not yet active. Callers
    // must not take a non-null result to mean that the scene is in.
    auto room2 = g.game->loadScene("room2", 200.0);
    ASSERT_TRUE(room2);
    EXPECT_FLOAT_EQ(room2->getVisual()->alpha(), 0.f);
    EXPECT_EQ(g.game->loadScene("room3"), nullptr);
    EXPECT_EQ(g.game->loadOverlayScene("popup"), nullptr);
    EXPECT_EQ(g.primaryName(), "game/room1") << "the outgoing scene stays primary while the new one fades in";
    EXPECT_FALSE(room2->isActive());
    // Fourteen frames are about 233 ms, past the 200 ms fade; the new scene becomes primary and
    // active at its end, and loads are accepted again.
    g.frames(14);
    EXPECT_EQ(g.primaryName(), "game/room2");
    EXPECT_TRUE(room2->isActive());
    EXPECT_NE(g.game->loadOverlayScene("popup"), nullptr);
}

TEST(SceneLoading, AnOverlayClosedWhileItFadesInDoesNotHoldLaterLoads) {
    GameScenes g;
    g.enter("room1");
    ASSERT_TRUE(g.game->loadOverlayScene("popup", 300.0));
    g.frames(2);
    // About 33 ms into a fade of 300 ms. Closing must also end the load that the overlay had
    // begun, or the loading state would stay set and refuse the change below.
    g.game->closeOverlayScene("popup");
    EXPECT_FALSE(g.game->isLoadingScene());
    g.game->changeScene("room2", 0.0);
    EXPECT_EQ(g.primaryName(), "game/room2");
}

// The HUD lies over every room: built in play, it must not keep the room blocked once an overlay
// opened and closed over it.
TEST(SceneOverlays, AnOverlayClosedOverTheHudLeavesTheRoomUnblocked) {
    GameScenes g;
    // The HUD gets an empty layout in the test's resources, so that it can load without any
    // elements.
    testsupport::writeText(g.engine.resources / "adventure/scenes/hud/scene.layout", "[]");
    g.enter("room1");
    Callbacks::Game_CreateHud();
    ASSERT_TRUE(g.game->isOverlaySceneLoaded("hud"));
    g.game->loadOverlayScene("popup");
    ASSERT_TRUE(g.game->layers().blocker());
    // The HUD is still an open overlay at this point, so the blocker cannot simply stay for as
    // long as some overlay is loaded.
    g.game->closeOverlayScene("popup");
    EXPECT_FALSE(g.game->layers().blocker());
}

TEST(SceneLoading, FlashesAndTheBlockerGoAtEveryLoad) {
    GameScenes g;
    g.enter("room1");
    Callbacks::Game_FlashCurrentScene(50.0, 1000.0);
    Callbacks::Game_FlashCurrentScene(50.0, 100.0);
    ASSERT_EQ(g.game->layers().flashes().size(), 2u);
    // Keeps a handle to the long flash: the load empties the list, and removed() can then still be
    // asked of the object itself.
    auto first = g.game->layers().flashes()[0];
    // Twelve frames are about 200 ms, past the 100 ms of the second flash and far short of the
    // 1000 ms of the first.
    g.frames(12);  // the short flash has faded and left the list
    ASSERT_EQ(g.game->layers().flashes().size(), 1u);
    EXPECT_EQ(g.game->layers().flashes()[0], first);
    Callbacks::Game_CreateSceneBlocker();
    g.game->changeScene("room2", 0.0);
    EXPECT_TRUE(g.game->layers().flashes().empty());
    EXPECT_TRUE(first->removed());
    EXPECT_FALSE(g.game->layers().blocker());
}

// A change asked for while a load is under way that will not itself install a primary scene (an
// overlay, or a scene in its activation step) runs once that load is over, instead of leaving the
// game with a destroyed primary scene.
TEST(SceneChange, AChangeAskedForDuringALoadThatCannotTakeItRunsOnceTheLoadIsOver) {
    struct Case {
        const char* what;
        const char* room;   // whose script asks
        bool fromActivate;  // else from a room timer during an overlay's fade-in
    };
    const Case cases[] = {
        {"a room's onActivate", "room2", true},
        {"an overlay's onActivate", "popup", true},
        {"a room timer during an overlay's fade-in", "room1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameScenes g;
        if (c.fromActivate) {
            // The script is prepared before enter, so the request for room3 is already in place
            // when its scene is activated.
            g.setups[c.room] = [](RoomScript& s) {
                s.activate = [](RoomScript&) { Callbacks::Game_ChangeScene("room3"); };
            };
        }
        g.enter("room1");
        if (std::string(c.room) == "room2") {
            g.game->changeScene("room2", 0.0);
        } else if (c.fromActivate) {
            g.game->loadOverlayScene("popup");
        } else {
            // The timer is made while room1 is active and fires at 50 ms, well inside the
            // overlay's 300 ms fade, so the request arrives during a load.
            Callbacks::Scene_NewTimer(50, [] { Callbacks::Game_ChangeScene("room3"); });
            ASSERT_TRUE(g.game->loadOverlayScene("popup", 300.0));
        }
        // Thirty frames are about 500 ms, which covers the longest case: the 300 ms fade and then
        // the change that waited for it.
        g.frames(30);
        ASSERT_TRUE(g.game->getCurrentScene());
        EXPECT_EQ(g.primaryName(), "game/room3");
        EXPECT_FALSE(g.game->getCurrentScene()->isDestroyed());
        EXPECT_TRUE(g.game->getCurrentScene()->isActive());
        EXPECT_FALSE(g.game->isLoadingScene());
        ASSERT_EQ(g.game->liveScenes().empty(), false);
        // Exactly one activation shows that the waiting request was neither lost nor run a second
        // time.
        EXPECT_EQ(std::count(g.log.begin(), g.log.end(), "room3 onActivate"), 1);
    }
}

TEST(SceneOverlays, ACloseAskedForAgainWhileTheFirstFadesRunsOnce) {
    GameScenes g;
    g.enter("room1");
    g.game->loadOverlayScene("popup");
    g.log.clear();
    std::vector<std::string> told;
    g.game->closeOverlayScene("popup", 100.0, [&] { told.push_back("first"); });
    // Meets an overlay that is already closing, and must neither restart its fade nor run its
    // hooks again.
    g.game->closeAllOverlayScenes(100.0);
    // A close without a fade normally ends at once, but here it joins the one under way: its
    // callback waits for the first fade and is then told second.
    g.game->closeOverlayScene("game/popup", std::nullopt, [&] { told.push_back("second"); });
    EXPECT_TRUE(told.empty()) << "nothing is gone before the first fade ends";
    g.frames(8);
    EXPECT_EQ(told, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(std::count(g.log.begin(), g.log.end(), "room1 onOverlaySceneClosed popup"), 1);
    EXPECT_EQ(std::count(g.log.begin(), g.log.end(), "overlayScene/closed game/popup"), 1);
    EXPECT_EQ(std::count(g.log.begin(), g.log.end(), "popup onPreDestroy"), 1);
    // Ten more frames would bring out a second close that had started its own 100 ms timer.
    g.frames(10);
    EXPECT_EQ(told.size(), 2u);
    ASSERT_TRUE(g.game->loadOverlayScene("popup")) << "and it opens again afterwards";
}

TEST(SceneChange, TheNewSceneIsVisitedResumedAndWrittenBeforeItsOnActivate) {
    GameScenes g;
    json atActivate;
    g.setups["room2"] = [&](RoomScript& s) {
        s.activate = [&](RoomScript& self) {
            int slot = g.game->currentSlotIndex();
            // The values are copied from inside the hook, because after changeScene returns they
            // would look right even if they had been set too late.
            atActivate = {{"visited", Callbacks::Game_HasSceneBeenVisited("room2")},
                          {"resume", g.game->getFlag("game-sceneToLoadOnResume")},
                          {"onDisk", g.game->getFlag("game-sceneToLoadOnResume", slot)},
                          {"primary", g.primaryName()},
                          {"active", self.scene->isActive()}};
        };
    };
    g.enter("room1");
    auto saved = adventure::listenToAdventureEvents(g.rt().events(), [&](const adventure::AdventureEvent& e) {
        // The save event goes into the same log as the hooks, so that its place among them can be
        // compared.
        if (e.is("game", "saved")) g.log.push_back("game/saved");
    });
    g.game->changeScene("room2");
    // The listener refers to the local g, so it is taken off as soon as the change is done.
    g.rt().events().removeListener(saved);
    EXPECT_EQ(atActivate, (json{{"visited", true},
                                {"resume", "game/room2"},
                                {"onDisk", "game/room2"},
                                {"primary", "game/room2"},
                                {"active", true}}));
    auto at = [&](const std::string& line) {
        return std::find(g.log.begin(), g.log.end(), line) - g.log.begin();
    };
    EXPECT_LT(at("room1 onDestroy"), at("room2 new"));
    EXPECT_LT(at("scene/visited game/room2"), at("game/saved"));
    EXPECT_LT(at("game/saved"), at("room2 onActivate"));
    // A line that is not in the log gets the log's size as its position. This check therefore
    // proves that onActivate was logged, and through the two comparisons above it the visit and
    // the save as well.
    EXPECT_LT(at("room2 onActivate"), static_cast<long>(g.log.size()));
}

// Looks for the picture left by a fading close or a front-end load. Its name differs from that of
// the scene change capture, so captureOf does not find it.
platform::ObjectPtr fadeOutCapture(platform::Runtime& rt) {
    for (const auto& child : rt.display().stage().children()) {
        if (child->name == "sceneFadeOut") return child;
    }
    return nullptr;
}

// Position among the stage's children, where a higher index lies further in front; -1 when the
// object is not a direct child.
long stageIndex(platform::Runtime& rt, const platform::DisplayObject* object) {
    const auto& children = rt.display().stage().children();
    auto it =
        std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == object; });
    return it == children.end() ? -1 : it - children.begin();
}

TEST(SceneOverlays, AFadingCloseShowsTheOverlaysPictureFadingOverTheSceneWithoutIt) {
    GameScenes g;
    g.enter("room1");
    auto popup = g.game->loadOverlayScene("popup");
    g.game->closeOverlayScene("popup", 200.0);
    auto capture = fadeOutCapture(g.rt());
    ASSERT_TRUE(capture);
    EXPECT_FALSE(popup->getVisual()->isVisible()) << "only the capture still shows it";
    // Six frames are about 100 ms of the 200 ms fade, hence 0.5. Seven more make about 217 ms, by
    // which time the picture and the overlay are both gone.
    g.frames(6);
    EXPECT_NEAR(capture->alpha(), 0.5f, 0.05f);
    g.frames(7);
    EXPECT_TRUE(capture->removed());
    EXPECT_FALSE(g.game->isOverlaySceneLoaded("popup"));
}

TEST(SceneLoading, AFrontEndScreenLoadedWithAFadeLiesUnderThePictureOfTheSceneItReplaces) {
    GameScenes g;
    g.enter("room1");
    g.game->loadFrontendScene("options", 200.0);
    // The screen is primary at once, whereas loadScene with a fade keeps the old scene primary
    // until the end. Here it is the old picture that fades out, not the new scene that fades in.
    ASSERT_EQ(g.primaryName(), "options");
    auto capture = fadeOutCapture(g.rt());
    ASSERT_TRUE(capture);
    EXPECT_GT(stageIndex(g.rt(), capture.get()),
              stageIndex(g.rt(), g.game->getCurrentScene()->getVisual().get()));
    g.frames(13);
    EXPECT_TRUE(capture->removed());
}

}  // namespace
