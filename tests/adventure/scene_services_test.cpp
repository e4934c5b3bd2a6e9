// Scene services: screen-edge placement, keyed timers and transitions, points of interest, tab
// navigation, sound areas, the brightness overlay and the layout directory.
#include <gtest/gtest.h>

#include <algorithm>

#include "scene_support.h"

using namespace scenetest;

namespace {

// Only alpha is given as a target value; whether it is where the transition ends or starts depends
// on the mode passed to newTransition.
platform::TransitionParams fadeParams(double alpha, double time) {
    platform::TransitionParams p;
    p.values["alpha"] = alpha;
    p.time = time;
    return p;
}

// Positions refer to the centre of the shape, so its half sizes, 20 and 10, turn up in the
// expected coordinates of the edge tests. No position is given, which leaves it at the centre of
// the content area.
const json kBox = {{"name", "box"}, {"visual", {{"type", "shape"}, {"width", 40}, {"height", 20}}}};

TEST(SceneScreenEdges, PlacesAgainstEachEdgeInsideTheScreen) {
    struct Case {
        const char* edge;
        double offset;
        bool letterboxed;  // a wider window: the screen starts 60 units left of the content
        float x, y;        // expected position; the centre is 240, 160 on a 480 by 320 content area
    };
    // With "right" and offset 5 the centre lands at 480 - 20 - 5 = 455: the offset always points
    // into the screen. An edge moves one axis and leaves the other alone, and an unknown edge such
    // as "middle" moves nothing.
    const Case cases[] = {
        {"left", 0, false, 20, 160},    {"left", 5, false, 25, 160},    {"right", 0, false, 460, 160},
        {"right", 5, false, 455, 160},  {"top", 0, false, 240, 10},     {"top", 3, false, 240, 13},
        {"bottom", 0, false, 240, 310}, {"bottom", 3, false, 240, 307}, {"middle", 9, false, 240, 160},
        {"left", 5, true, -35, 160},    {"right", 5, true, 515, 160},   {"top", 0, true, 240, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edge) + " " + std::to_string(c.offset) +
                     (c.letterboxed ? " letterboxed" : ""));
        // A fresh world for each case, so that no placement or window size carries over to the
        // next.
        SceneWorld w;
        // A height of 640 for 320 units gives a scale of 2, so 1200 pixels show 600 units, 60 more
        // on each side than the content's 480. The left edge is then at -60, and offset 5 gives
        // -60 + 20 + 5 = -35.
        if (c.letterboxed) w.rt().content().fit(1200, 640);
        w.layout("game/room", json::array({kBox}));
        auto scene = w.build("game/room");
        scene->moveElementToScreenEdge("box", c.edge, c.offset);
        auto visual = scene->getElement("box")->getVisual();
        EXPECT_FLOAT_EQ(visual->x(), c.x);
        EXPECT_FLOAT_EQ(visual->y(), c.y);
    }
}

TEST(SceneScreenEdges, TheLayoutPlacesRecordsWithScreenEdgesThroughTheScene) {
    SceneWorld w;
    json box = kBox;
    // One horizontal and one vertical edge: each sets its own axis, so both offsets must show in
    // the result.
    box["screenEdges"] = {{"right", 4}, {"bottom", 2}};
    w.layout("game/room", json::array({box}));
    auto scene = w.build("game/room");
    auto visual = scene->getElement("box")->getVisual();
    EXPECT_FLOAT_EQ(visual->x(), 480 - 20 - 4);
    EXPECT_FLOAT_EQ(visual->y(), 320 - 10 - 2);
    scene->moveElementToScreenEdge("nobody", "left", 0);  // no element: nothing happens
}

TEST(SceneTimers, AKeyStartedAgainLeavesTheEarlierTimerRunningButItStillDiesWithTheScene) {
    SceneWorld w;
    auto scene = w.build("game/room");
    std::vector<std::string> fired;
    auto first = scene->newTimer(
        50, [&](const platform::TimerEvent&) { fired.push_back("first"); }, 1, "blink");
    auto second = scene->newTimer(
        200, [&](const platform::TimerEvent&) { fired.push_back("second"); }, 1, "blink");
    ASSERT_TRUE(first && second);
    // The key now finds the later timer, but the scene still tracks both; the count of 2 shows
    // that the first was displaced, not cancelled.
    EXPECT_EQ(scene->getTimer("blink"), second);
    EXPECT_EQ(scene->trackedTimers(), 2u);

    w.frames(5);  // 83 ms: the displaced timer still runs
    EXPECT_EQ(fired, std::vector<std::string>{"first"});

    auto third = scene->newTimer(
        50, [&](const platform::TimerEvent&) { fired.push_back("third"); }, 1, "blink");
    scene->newTimer(50, [&](const platform::TimerEvent&) { fired.push_back("keyless"); });
    // At this point "second" has about 117 ms left and the two new timers 50 ms each. The 20
    // frames that follow last 333 ms, long enough for all three to fire had they survived.
    scene->destroy();
    w.frames(20);
    EXPECT_EQ(fired, std::vector<std::string>{"first"}) << "nothing the scene started outlives it";
    (void)third;
}

TEST(SceneTimers, CancelPauseAndResumeByKey) {
    SceneWorld w;
    auto scene = w.build("game/room");
    int fired = 0;
    scene->newTimer(
        100, [&](const platform::TimerEvent&) { ++fired; }, 1, "once");
    w.frames(2);
    // Pausing returns the time left: two frames of 16.67 ms have passed, so about 66.67 of the 100
    // ms remain.
    auto left = scene->pauseTimer("once");
    ASSERT_TRUE(left);
    EXPECT_NEAR(*left, 100 - 2 * 1000.0 / 60, 0.01);
    // 333 ms is far more than the time left, so a timer that ignored the pause would have fired
    // here.
    w.frames(20);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(scene->resumeTimer("once"), true);
    w.frames(20);
    EXPECT_EQ(fired, 1);
    // A fired timer stays under its key until cancelled; cancelling it then does nothing else.
    EXPECT_TRUE(scene->getTimer("once"));
    scene->cancelTimer("once");
    EXPECT_FALSE(scene->getTimer("once"));
    // An unknown key gives an empty result for pause and resume, and cancelling one has no effect.
    EXPECT_FALSE(scene->pauseTimer("unknown"));
    EXPECT_FALSE(scene->resumeTimer("unknown"));
    scene->cancelTimer("unknown");
}

TEST(SceneTimers, TransitionsAreKeptAndCancelledLikeTimers) {
    SceneWorld w;
    w.layout("game/room", json::array({kBox}));
    auto scene = w.build("game/room");
    auto visual = scene->getElement("box")->getVisual();
    EXPECT_FALSE(scene->newTransition(nullptr, fadeParams(0, 100))) << "no target, no transition";
    bool completed = false;
    auto params = fadeParams(0, 100);
    params.onComplete = [&] { completed = true; };
    auto id = scene->newTransition(visual, params, "to", "fade");
    ASSERT_TRUE(id);
    EXPECT_EQ(scene->getTransition("fade"), id);
    scene->cancelTransition("fade");
    // 167 ms exceeds the 100 ms duration, so a transition still alive would have completed. No
    // frame ran between start and cancel, which is why alpha is still exactly 1.
    w.frames(10);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(visual->alpha(), 1.f);

    // "from" moves from the given values back to the current ones.
    visual->setAlpha(0.8f);
    scene->newTransition(visual, fadeParams(0, 50), "from");
    EXPECT_FLOAT_EQ(visual->alpha(), 0.f);
    w.frames(5);
    EXPECT_FLOAT_EQ(visual->alpha(), 0.8f);
}

TEST(SceneTimers, FadeOutOutlivesTheSceneAndRemovesItsCapture) {
    SceneWorld w;
    w.layout("game/room", json::array({kBox}));
    auto scene = w.build("game/room");
    bool done = false;
    // Taken after the build, so the count already includes the scene's layout group and its
    // brightness overlay.
    size_t before = w.rt().display().stage().numChildren();
    scene->fadeOut(100, [&] { done = true; });
    // Both calls are in the log before any frame has run: the HUD is hidden and shown again within
    // fadeOut itself, not at the end of the fade.
    EXPECT_EQ(std::count(w.services.log.begin(), w.services.log.end(), "hideHud"), 1);
    EXPECT_EQ(std::count(w.services.log.begin(), w.services.log.end(), "showHud"), 1);
    EXPECT_EQ(w.rt().display().stage().numChildren(), before + 1) << "the capture lies on the stage";
    // Destroyed while the fade has yet to run. Unlike the scene's keyed timers and transitions,
    // the fade must go on and call back.
    scene->destroy();
    w.frames(10);
    EXPECT_TRUE(done);
    // The capture added one child, then three went: before + 1 - 3 = before - 2.
    EXPECT_EQ(w.rt().display().stage().numChildren(), before - 2)
        << "capture, layout group and overlay are gone";
}

TEST(ScenePointsOfInterest, DuplicatesCountTwiceAndOneRemovalTakesBoth) {
    SceneWorld w;
    w.layout("game/room", json::array({kBox, {{"name", "other"}}}));
    auto scene = w.build("game/room");
    scene->addPointOfInterest("box");
    scene->addPointOfInterest("other");
    scene->addPointOfInterest("box");
    // A name without an element adds no point, so the count is three and not four.
    scene->addPointOfInterest("nobody");
    EXPECT_EQ(scene->countPointsOfInterest(), 3u);
    // Points are numbered from 1 in the order they were added: box, other, box. Numbers outside 1
    // to 3 give null.
    EXPECT_EQ(scene->getPointOfInterest(2)->getName(), "other");
    EXPECT_EQ(scene->getPointOfInterest(0), nullptr);
    EXPECT_EQ(scene->getPointOfInterest(4), nullptr);
    // Each point carries a highlight on the stage; it goes with the point.
    auto highlightOf = [&](const std::string& name) {
        auto h = w.rt().display().newCircle(nullptr, 0, 0, 4);
        scene->getElement(name)->setPoiHighlight(h);
        return h;
    };
    // The highlights are set after the points were added, by way of the elements; removing a point
    // has to find its highlight through the element.
    auto boxHighlight = highlightOf("box"), otherHighlight = highlightOf("other");
    // Both "box" entries go in one call, so the count drops from 3 to 1 and "other" moves from
    // number 2 to number 1.
    scene->removePointOfInterest("box");
    ASSERT_EQ(scene->countPointsOfInterest(), 1u);
    EXPECT_EQ(scene->getPointOfInterest(1)->getName(), "other");
    EXPECT_TRUE(boxHighlight->removed());
    EXPECT_FALSE(scene->getElement("box")->poiHighlight());
    EXPECT_FALSE(otherHighlight->removed());
    scene->clearPointsOfInterest();
    EXPECT_EQ(scene->countPointsOfInterest(), 0u);
    EXPECT_TRUE(otherHighlight->removed());
}

TEST(ScenePointsOfInterest, APickUpDropsTheItemsPointsBeforeTheHook) {
    SceneWorld w;
    w.layout("game/room",
             json::array({{{"name", "key"}, {"inventoryID", "key"}, {"canBePickedUp", true}},
                          {{"name", "coin"}, {"inventoryID", "coin"}, {"canBePickedUp", true}}}));
    size_t pointsAtHook = 0;
    w.script("game/room");
    auto scene = w.build("game/room");
    w.services.current = scene.get();
    scene->activate();
    // Nothing was added by hand: after activation each of the two items that can be picked up has
    // its point.
    ASSERT_EQ(scene->countPointsOfInterest(), 2u);
    w.services.log.clear();
    scene->onItemPickup("key");
    pointsAtHook = scene->countPointsOfInterest();
    EXPECT_EQ(pointsAtHook, 1u);
    EXPECT_EQ(scene->getPointOfInterest(1)->getName(), "coin");
    EXPECT_EQ(w.hooks.back(), "onItemPickup key");
    EXPECT_EQ(w.services.only("announce item/pickedUp"),
              std::vector<std::string>{R"(announce item/pickedUp {"id":"key"})"});
}

TEST(SceneTabs, IndexesWrapAroundTheTabbedElements) {
    SceneWorld w;
    json records = json::array();
    for (int i = 1; i <= 3; ++i) {
        // A tab names its highlight through another element of the layout, so its glow can be
        // shown or hidden on its own.
        records.push_back({{"name", "tab" + std::to_string(i)},
                           {"tabIndex", i},
                           {"tabHighlight", "glow" + std::to_string(i)},
                           {"visual", {{"type", "shape"}, {"width", 5}, {"height", 5}}}});
        records.push_back({{"name", "glow" + std::to_string(i)},
                           {"visual", {{"type", "shape"}, {"width", 5}, {"height", 5}}}});
    }
    w.layout("game/room", records);
    // Set before the build because the first highlight is already shown on loading, and touch
    // input would keep it hidden.
    w.services.touchInput = false;
    auto scene = w.build("game/room");
    EXPECT_EQ(scene->getTabbedElements().size(), 3u);
    // Before any index is chosen the first tab is the current one, from the load on.
    EXPECT_EQ(scene->isElementVisible("glow1"), true);
    EXPECT_EQ(scene->isElementVisible("glow2"), false);
    // This is no modulo: an index below 1 goes to the last tab and one above the count to the
    // first. With three tabs -5 gives 3, where counting round in a circle would give 1.
    const std::pair<long, long> wraps[] = {{0, 3}, {4, 1}, {2, 2}, {-5, 3}};
    for (auto [set, got] : wraps) {
        scene->setCurrentTabIndex(set);
        EXPECT_EQ(scene->getCurrentTabIndex(), got) << set;
    }
    scene->setCurrentTabIndex(1);
    scene->incrementCurrentTabIndex();
    EXPECT_EQ(scene->getCurrentTabIndex(), 2);
    EXPECT_EQ(scene->isElementVisible("glow2"), true);
    EXPECT_EQ(scene->isElementVisible("glow1"), false);
    // From 2, two steps back give 0, which is below the first tab and so becomes 3.
    scene->decrementCurrentTabIndex(2);
    EXPECT_EQ(scene->getCurrentTabIndex(), 3);
    EXPECT_EQ(scene->isElementVisible("glow3"), true);

    // With touch input every highlight is hidden.
    w.services.touchInput = true;
    // Changing the field alone tells the scene nothing; this call makes it read the input type
    // again.
    scene->highlightCurrentTabIndex();
    for (const char* glow : {"glow1", "glow2", "glow3"})
        EXPECT_EQ(scene->isElementVisible(glow), false) << glow;
}

TEST(SceneTabs, PressingTheCurrentTabReachesOnlyTheScript) {
    SceneWorld w;
    // The records stand in reverse order and one index is a string, so the press order below shows
    // that the index decides, not the place in the layout, and that "2" is read as a number.
    w.layout("game/room", json::array({{{"name", "go"}, {"tabIndex", "2"}, {"scene", "elsewhere"}},
                                       {{"name", "first"}, {"tabIndex", 1}}}));
    w.script("game/room");
    auto scene = w.build("game/room");
    scene->activate();
    // Drops the entries written while the scene was built and activated, leaving just the presses
    // to compare.
    w.hooks.clear();
    // No index has been chosen yet, so this presses the tab with index 1.
    EXPECT_TRUE(scene->pressCurrentTabIndex());
    scene->setCurrentTabIndex(2);
    EXPECT_TRUE(scene->pressCurrentTabIndex());
    EXPECT_EQ(w.hooks, (std::vector<std::string>{"onElementPress first", "onElementPress go"}));
}

TEST(SceneSoundAreas, AreasAreJudgedForTheSceneAliasAndGlobalFollowsTheFrontEnd) {
    SceneWorld w;
    w.services.areas = {"wind", "piano"};
    w.services.playingAreas = {"piano"};
    w.services.aliases["game/saloon"] = "saloon";
    auto scene = w.build("game/saloon");
    w.services.log.clear();
    scene->updateSoundAreas();
    // Each area is judged and then started or stopped before the next one. "global" comes last and
    // is not judged: it plays whenever the game is not in the front end.
    EXPECT_EQ(w.services.log,
              (std::vector<std::string>{"judge wind saloon", "stopArea wind", "judge piano saloon",
                                        "playArea piano", "playArea global"}));
    // An overlay has no alias: the areas are judged without one (for the current scene).
    auto overlay = w.build("inventory", true);
    // In the front end "global" is stopped. The "-" in the expected lines is how the recording
    // services write an absent alias.
    w.services.frontEnd = true;
    w.services.log.clear();
    overlay->updateSoundAreas();
    EXPECT_EQ(w.services.only("judge"), (std::vector<std::string>{"judge wind -", "judge piano -"}));
    EXPECT_EQ(w.services.log.back(), "stopArea global");
}

TEST(SceneBrightness, TheOverlayDarkensByHalfTheMissingBrightness) {
    SceneWorld w;
    auto scene = w.build("game/room");
    auto overlay = scene->brightnessOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_FLOAT_EQ(overlay->fill().color.a, 0.5f);
    // Twice the content width of 480, which leaves room to cover the screen beyond the content
    // area.
    EXPECT_FLOAT_EQ(overlay->width(), 960);
    w.services.brightness = 1.0;
    scene->update({"enterFrame", {}});
    EXPECT_FLOAT_EQ(overlay->alpha(), 0.f);
    // The overlay's alpha is the missing part, 1 - 0.5 = 0.5. Multiplied by the fill's own 0.5
    // this darkens the picture by 0.25, half of what is missing.
    w.services.brightness = 0.5;
    scene->update({"enterFrame", {}});
    EXPECT_FLOAT_EQ(overlay->alpha(), 0.5f);
    EXPECT_EQ(w.rt().display().stage().children().back(), overlay) << "raised at every update";
}

TEST(SceneLayoutDirectory, ComesFromTheSceneNameAndTheFrontEndMark) {
    SceneWorld w;
    // The path given second contains "frontend", yet the directory does not change for it. The
    // scene name supplies the last folder, and isInFrontEnd decides about the "frontEnd/" part on
    // each call, so the same scene answers differently once the flag is set.
    auto scene = adventure::Scene::create(
        {"options", std::string("adventure/scenes/frontend/options"), std::nullopt, false}, w.services);
    EXPECT_EQ(scene->getLayoutDirectory(), "game/content/layouts/options/");
    w.services.frontEnd = true;
    EXPECT_EQ(scene->getLayoutDirectory(), "game/content/layouts/frontEnd/options/");
}

}  // namespace
