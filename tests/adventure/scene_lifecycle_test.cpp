// The order of a scene's load, activation and destruction, what an inactive scene drops, and a
// scene that is destroyed by its own code.
#include <gtest/gtest.h>

#include "scene_support.h"

using namespace scenetest;
using adventure::Scene;

namespace {

// Two elements, of which only the key has an inventory ID and can be picked up. That makes it the
// room's single point of interest, while the door serves for presses and lookups.
const json kRoom = json::array({
    {{"name", "door"}, {"visual", {{"type", "shape"}, {"width", 40}, {"height", 40}}}},
    {{"name", "key"},
     {"inventoryID", "key"},
     {"canBePickedUp", true},
     {"visual", {{"type", "shape"}, {"x", 60}, {"width", 20}, {"height", 20}}}},
});

// Parameters for a transition of one property, alpha, to the given value over the given time.
platform::TransitionParams fadeTo(double alpha, double time) {
    platform::TransitionParams p;
    p.values["alpha"] = alpha;
    p.time = time;
    return p;
}

// The script's hook writes into the same log as the services, which puts its place among the
// load's other steps under test.
TEST(SceneLifecycle, LoadRunsItsStepsInOrder) {
    SceneWorld w;
    w.layout("game/room", kRoom);
    w.services.aliases["game/room"] = "room";
    // Starts as the opposite of what is expected, so a hook that never runs fails the test.
    bool layoutSeenInOnLoad = false;
    w.script("game/room", [&](RecordingScript& s) {
        s.load = [&](RecordingScript& self) {
            // The scene is set and the layout built before onLoad.
            layoutSeenInOnLoad = self.scene && self.scene->getElement("door") != nullptr;
            w.services.log.push_back("hook onLoad");
        };
    });
    // Cleared before the build, because the load itself is what the log has to show.
    w.services.log.clear();
    auto scene = w.build("game/room");

    EXPECT_TRUE(layoutSeenInOnLoad);
    // Loading ends with the scene still inactive; activation is a separate call.
    EXPECT_FALSE(scene->isActive());
    EXPECT_EQ(w.hooks, (std::vector<std::string>{"new", "onLoad"}));
    EXPECT_EQ(w.services.log, (std::vector<std::string>{
                                  "showHudButton back",
                                  "hideHudButton back",  // no previous scene was named
                                  "hook onLoad",
                                  "announce scene/loaded {\"alias\":\"room\"}",
                                  "screen room",
                              }));
    ASSERT_TRUE(scene->brightnessOverlay());
    EXPECT_FLOAT_EQ(scene->brightnessOverlay()->alpha(), 1.f);
    // The overlay covers the scene but can't be hit, so it takes no touches from the elements.
    EXPECT_FALSE(scene->brightnessOverlay()->isHitTestable());
}

// An overlay leaves the back button alone even though a previous scene is named, and its
// destruction takes down the blocker that its load put up. No alias is registered for "popup", so
// the announcement's payload is empty.
TEST(SceneLifecycle, AnOverlayPutsUpTheBlockerAndAnnouncesNoAlias) {
    SceneWorld w;
    w.services.previous = "somewhere";
    auto overlay = w.build("popup", true);
    EXPECT_EQ(w.services.log, (std::vector<std::string>{
                                  "createSceneBlocker",
                                  "announce scene/loaded {}",
                                  "screen popup",
                              }));
    w.services.log.clear();
    overlay->destroy();
    EXPECT_EQ(w.services.only("removeSceneBlocker").size(), 1u);
}

TEST(SceneLifecycle, ActivationCallsTheHookThenSoundAreasThenPointsOfInterest) {
    SceneWorld w;
    w.layout("game/room", kRoom);
    w.services.areas = {"rain"};
    w.services.playingAreas = {"rain"};
    w.script("game/room", [&](RecordingScript& s) {
        s.activate = [&](RecordingScript& self) {
            // Logging the flag from inside the hook shows that the scene already counts as active
            // when onActivate runs.
            w.services.log.push_back("hook onActivate active=" + std::to_string(self.scene->isActive()));
        };
    });
    auto scene = w.build("game/room");
    w.services.current = scene.get();
    w.services.log.clear();
    // The area "rain" is judged first and then played, and "global" follows it; the hook's own
    // entry comes ahead of all three.
    scene->activate();

    EXPECT_TRUE(scene->isActive());
    EXPECT_EQ(w.services.log, (std::vector<std::string>{
                                  "hook onActivate active=1",
                                  "judge rain -",
                                  "playArea rain",
                                  "playArea global",
                              }));
    ASSERT_EQ(scene->countPointsOfInterest(), 1u);
    // Points of interest are numbered from 1, so with one of them the valid index is 1, not 0.
    EXPECT_EQ(scene->getPointOfInterest(1)->getName(), "key");
    EXPECT_EQ(scene->getCurrentButtonIndex(), 1);  // desktop
}

// Same room as before, but the services report the key as already picked up, which leaves no
// element to point out.
TEST(SceneLifecycle, AnItemPickedUpBeforeIsNoPointOfInterest) {
    SceneWorld w;
    w.layout("game/room", kRoom);
    w.services.pickedUp = {"key"};
    auto scene = w.build("game/room");
    w.services.current = scene.get();
    scene->activate();
    EXPECT_EQ(scene->countPointsOfInterest(), 0u);
}

// The hooks record what they can still reach on the scene. In onPreDestroy the timers are gone but
// the layout stands, so a script can still read its elements; in onDestroy the layout is gone too.
TEST(SceneLifecycle, DestroyCancelsTimersBeforeOnPreDestroyAndDropsTheLayoutBeforeOnDestroy) {
    SceneWorld w;
    w.layout("game/room", kRoom);
    w.services.aliases["game/room"] = "room";
    // These start with values opposite to the expected ones, so a hook that is skipped can't pass
    // for a correct one.
    size_t timersAtPreDestroy = 99;
    bool layoutAtPreDestroy = false, layoutAtDestroy = true;
    w.script("game/room", [&](RecordingScript& s) {
        s.preDestroy = [&](RecordingScript& self) {
            timersAtPreDestroy = self.scene->trackedTimers() + self.scene->trackedTransitions();
            layoutAtPreDestroy = self.scene->getElement("door") != nullptr;
            w.services.log.push_back("hook onPreDestroy");
        };
        s.destroyed = [&](RecordingScript& self) {
            layoutAtDestroy = self.scene->getElement("door") != nullptr;
            w.services.log.push_back("hook onDestroy");
        };
    });
    auto scene = w.build("game/room");
    scene->activate();
    bool fired = false;
    // One timer and one transition are left pending on purpose: the zero seen in onPreDestroy then
    // means they were cancelled, not that there were none.
    scene->newTimer(
        100, [&](const platform::TimerEvent&) { fired = true; }, 1, "later");
    scene->newTransition(scene->getElement("door")->getVisual(), fadeTo(0, 100));
    w.services.log.clear();
    w.hooks.clear();
    scene->destroy();

    EXPECT_EQ(timersAtPreDestroy, 0u);
    EXPECT_TRUE(layoutAtPreDestroy);
    EXPECT_FALSE(layoutAtDestroy);
    EXPECT_EQ(w.hooks, (std::vector<std::string>{"onPreDestroy", "onDestroy"}));
    EXPECT_EQ(w.services.log, (std::vector<std::string>{
                                  "announce scene/preDestroy {\"alias\":\"room\",\"scene\":\"game/room\"}",
                                  "hook onPreDestroy",
                                  "announce scene/destroy {\"alias\":\"room\",\"scene\":\"game/room\"}",
                                  "hook onDestroy",
                              }));
    EXPECT_TRUE(scene->isActive()) << "destroy leaves the active value as it was";
    EXPECT_EQ(scene->getScript(), nullptr);
    EXPECT_EQ(scene->getVisual(), nullptr);
    EXPECT_EQ(scene->brightnessOverlay(), nullptr);
    // Frames keep running after the destroy to give the timer its chance to fire.
    w.frames(10);
    EXPECT_FALSE(fired);
}

// The first destroy lets go of the script, so the second has no hook to call, but it still makes
// its announcements, removes the blocker again and cancels new timers. No alias is registered, so
// the payload carries only the scene's name.
TEST(SceneLifecycle, ASecondDestroyRunsNoHookButCancelsWhatWasStartedSince) {
    SceneWorld w;
    w.layout("game/room", kRoom);
    w.script("game/room");
    auto scene = w.build("game/room", true);
    scene->destroy();
    bool fired = false;
    // A delay of 0 would be due almost at once, so the few frames at the end are enough to expose
    // a timer that was not cancelled.
    scene->newTimer(0, [&](const platform::TimerEvent&) { fired = true; });
    w.hooks.clear();
    w.services.log.clear();
    scene->destroy();
    EXPECT_TRUE(w.hooks.empty());
    EXPECT_EQ(w.services.log, (std::vector<std::string>{
                                  "removeSceneBlocker",
                                  "announce scene/preDestroy {\"scene\":\"game/room\"}",
                                  "announce scene/destroy {\"scene\":\"game/room\"}",
                              }));
    w.frames(3);
    EXPECT_FALSE(fired);
    scene->update({"enterFrame", {}});  // a destroyed scene ignores its updates
}

// The script would answer true to both the press and the back button. A false from the inactive
// scene therefore comes from the scene, and the empty hook list confirms that the script was never
// asked.
TEST(SceneLifecycle, AnInactiveSceneDropsInputAndNoticesWithoutAnAnswer) {
    SceneWorld w;
    w.layout("game/room", kRoom);
    w.script("game/room", [](RecordingScript& s) {
        s.back = [] { return true; };
        s.press = [](adventure::Element&) { return adventure::PressResult{true, std::nullopt}; };
    });
    auto scene = w.build("game/room");
    auto door = scene->getElement("door");
    w.hooks.clear();

    EXPECT_FALSE(scene->onElementPress(*door).handled);
    EXPECT_FALSE(scene->onBackButtonPress());
    scene->onItemPickup("key");
    EXPECT_FALSE(scene->onItemUse(*door, {"key", 0}).has_value());
    EXPECT_TRUE(w.hooks.empty());

    // skipPuzzle reaches the script whether the scene is active or not.
    scene->skipPuzzle();
    EXPECT_EQ(w.hooks, (std::vector<std::string>{"onSkipPuzzle"}));

    // The same press and back calls now reach the script, so activation alone made the difference.
    scene->activate();
    w.hooks.clear();
    EXPECT_TRUE(scene->onElementPress(*door).handled);
    EXPECT_TRUE(scene->onBackButtonPress());
    EXPECT_EQ(w.hooks, (std::vector<std::string>{"onElementPress door", "onBackButtonPress"}));
}

// No script is registered for this room: the layout still loads, and input gets the unhandled
// answer instead of failing on a null script.
TEST(SceneLifecycle, ASceneWithoutAScriptLoadsAndRuns) {
    SceneWorld w;
    w.layout("game/plain", kRoom);
    auto scene = w.build("game/plain");
    scene->activate();
    EXPECT_EQ(scene->getScript(), nullptr);
    EXPECT_NE(scene->getElement("door"), nullptr);
    EXPECT_FALSE(scene->onElementPress(*scene->getElement("door")).handled);
    EXPECT_FALSE(scene->onBackButtonPress());
    scene->destroy();
}

// The press hook destroys the scene and drops the last reference the test holds while both the
// scene's method and the script's hook are still running. The services keep the retired scene
// until releaseRetired, which must therefore be called only once such calls have returned.
TEST(SceneLifecycle, AScriptThatDestroysItsSceneFromItsOwnHookIsFreedOnlyLater) {
    SceneWorld w;
    w.layout("game/room", kRoom);
    bool scriptAlive = true;
    std::shared_ptr<Scene> owner;  // stands for the game, which drops the scene it destroys
    w.script("game/room", [&](RecordingScript& s) {
        // Lets the test see when the script object is gone, as it can't ask the script itself
        // after that.
        s.alive = &scriptAlive;
        s.press = [&](adventure::Element& e) {
            owner->destroy();
            owner.reset();
            // Everything this hook can still reach is in one piece.
            EXPECT_TRUE(scriptAlive);
            EXPECT_EQ(e.getName(), "door");
            return adventure::PressResult{};
        };
    });
    owner = w.build("game/room");
    std::weak_ptr<Scene> weak = owner;
    owner->activate();
    auto door = owner->getElement("door");
    // The call goes through a plain pointer because the hook resets the owning one before the call
    // returns.
    Scene* raw = owner.get();
    raw->onElementPress(*door);

    EXPECT_FALSE(weak.expired()) << "kept until the services release it";
    EXPECT_TRUE(scriptAlive);
    // The services held the last reference, so the scene and its script both go here.
    w.services.releaseRetired();
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(scriptAlive);
}

// Here the destroy comes from a timer's callback, which afterwards starts another timer on the
// scene it has just destroyed.
TEST(SceneLifecycle, ATimerThatDestroysItsSceneEndsQuietly) {
    SceneWorld w;
    w.layout("game/room", kRoom);
    w.script("game/room");
    std::shared_ptr<Scene> owner = w.build("game/room");
    owner->activate();
    int second = 0;
    // The callback resets the owner and still needs the scene after that, so it reaches it through
    // this weak reference, as do the checks below.
    std::weak_ptr<Scene> weak = owner;
    owner->newTimer(10, [&](const platform::TimerEvent&) {
        owner->destroy();
        owner.reset();
        // A timer started after the destroy belongs to a destroyed scene and is cancelled again
        // by a later destroy; it must never outlive the scene.
        weak.lock()->newTimer(100, [&](const platform::TimerEvent&) { ++second; });
    });
    w.frames(3);
    // The scene outlives its owner because the services still hold it; without that, the lock
    // below would give null.
    ASSERT_FALSE(weak.expired());
    // The first destroy ran before the second timer existed, so only this one can cancel it.
    weak.lock()->destroy();
    w.services.releaseRetired();
    EXPECT_TRUE(weak.expired());
    // More frames after the scene is gone, so a timer that had survived it would be counted.
    w.frames(10);
    EXPECT_EQ(second, 0);
}

}  // namespace
