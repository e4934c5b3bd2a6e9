// The cutscenes' panel timeline over a headless game: steps on the scene's clock, panels shown over
// one another under the cinematic layer, group panels given a fresh picture on every show,
// captions that never cut a later one short, the bars sliding away, and names the layout lacks.
#include <gtest/gtest.h>

#include "adventure/elements/label.h"
#include "game/common/timeline.h"
#include "platform/display/display.h"
#include "scene_game_support.h"

using namespace scenetest;

namespace {

// Must match the engine's step rate, since `millis` turns times into frames with it.
constexpr int kTimelineFramesPerSecond = 60;

json timelinePanel(const std::string& name, float w, float h, float y = 0) {
    return {{"name", name}, {"visual", {{"type", "shape"}, {"width", w}, {"height", h}, {"y", y}}}};
}

// A test fills `steps` and then enters "room1": loading the room makes the timeline, and
// activating it runs the steps. Steps assigned after `enter` would not run for that visit.
struct TimelineGame : GameScenes {
    // Made from the scene by reference. As a member of the derived struct it is destroyed before
    // the GameScenes base.
    std::unique_ptr<game::Timeline> timeline;
    std::function<void(game::Timeline&)> steps;

    TimelineGame()
        : GameScenes(json::object(),
                     {{"game/content/data/languages.dat", json::array({"english"})},
                      {"game/content/text/english.language",
                       {{"name", "English"},
                        {"default", {{"First", "The first line"}, {"Second", "Then this"}}}}}}) {
        const fs::path content = engine.resources / "game/content";
        // 40 by 20 pixels at four bytes each, 3200 bytes in all. The width of 40 is what the group
        // panel test later measures.
        platform::PixelBuffer pixels{40, 20, std::vector<uint8_t>(40 * 20 * 4, 200), false};
        EXPECT_TRUE(platform::Display::savePixels(pixels, content / "images/panel.png"));
        // The "picture" group names its image but gives no size, so the timeline has to find it
        // out. The bars' heights, 40 and 30, are the distances they later slide.
        json layout = json::array(
            {timelinePanel("back", 100, 60),
             timelinePanel("front", 100, 60),
             {{"name", "picture"},
              {"visual", {{"type", "group"}, {"path", "images/panel.png"}, {"isAbsolutePath", true}}}},
             timelinePanel("topBar", 100, 40, -140),
             timelinePanel("bottomBar", 100, 30, 145),
             {{"name", "subtitles"}, {"visual", {{"type", "label"}, {"text", ""}, {"y", 145}}}}});
        writeText(content / "layouts/game/room1/scene.layout", layout.dump());
        setups["room1"] = [this](RoomScript& s) {
            s.load = [this](RoomScript& r) {
                timeline =
                    std::make_unique<game::Timeline>(*r.scene, std::vector<std::string>{"back", "front"});
            };
            s.activate = [this](RoomScript&) {
                // `steps` may be empty, in which case the room simply has a timeline with nothing
                // on it.
                if (steps) steps(*timeline);
            };
        };
    }
    adventure::ElementPtr element(const std::string& name) {
        return game->getCurrentScene()->getElement(name);
    }
    platform::DisplayObject& visual(const std::string& name) { return *element(name)->getVisual(); }
    // The cast is not checked, so "subtitles" has to remain a label in the layout.
    std::string subtitles() {
        return std::dynamic_pointer_cast<adventure::Label>(element("subtitles"))->getText();
    }
    // The position of a display object among its siblings, 0 at the back.
    int depth(const std::string& name) {
        // Depths can be compared only between objects with the same parent. -1 would mean that the
        // parent does not list the object.
        auto& v = visual(name);
        const auto& siblings = v.parent()->children();
        for (size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == &v) return static_cast<int>(i);
        return -1;
    }
    // Multiplies before dividing and cuts off the rest: 50 ms are 3 frames, but 25 ms would be
    // just 1. Waits in multiples of 50 keep the running total exact.
    void millis(double ms) { frames(static_cast<int>(ms * kTimelineFramesPerSecond / 1000)); }
};

TEST(GameTimeline, PanelsComeUpInTurnUnderTheBarsAndFadeIn) {
    TimelineGame t;
    t.steps = [](game::Timeline& tl) {
        tl.hideAllElements();
        // The times are the start and the length of the fade: "front" starts at 500 ms and is
        // fully there at 1500. "back" has no fade time and appears at once.
        tl.showSection("front", 500, 1000);
        tl.showSection("back", 2000);
        tl.hideSection("front", 2500);
    };
    t.enter("room1");
    EXPECT_FALSE(t.visual("back").isVisible());
    EXPECT_FALSE(t.visual("front").isVisible());
    t.millis(700);
    ASSERT_TRUE(t.visual("front").isVisible());
    // At 700 ms the fade is 200 ms into its 1000, so about 0.2 is expected. The wide limits leave
    // room for frame steps and the shape of the curve.
    EXPECT_GT(t.visual("front").alpha(), 0.05f);
    EXPECT_LT(t.visual("front").alpha(), 0.5f) << "still fading in";
    EXPECT_LT(t.depth("front"), t.depth("topBar"));
    EXPECT_LT(t.depth("topBar"), t.depth("bottomBar"));
    EXPECT_LT(t.depth("bottomBar"), t.depth("subtitles"));
    t.millis(1000);
    EXPECT_FLOAT_EQ(t.visual("front").alpha(), 1);
    t.millis(600);  // 2300: the back panel shown at once, over the front one
    EXPECT_TRUE(t.visual("back").isVisible());
    EXPECT_FLOAT_EQ(t.visual("back").alpha(), 1);
    // Order follows the time of showing, not the layout, where "back" is listed first. The panel
    // still has to stay below the bars.
    EXPECT_GT(t.depth("back"), t.depth("front"));
    EXPECT_LT(t.depth("back"), t.depth("topBar"));
    t.millis(400);
    EXPECT_FALSE(t.visual("front").isVisible());
}

TEST(GameTimeline, AGroupPanelGetsAPictureOnEveryShowCentredOnTheContent) {
    TimelineGame t;
    t.steps = [](game::Timeline& tl) {
        tl.showSection("picture", 0);
        tl.showSection("picture", 100);
        // Here the length comes before the start: 500 ms long from 200 ms, so it is over at 700.
        // The group ends at twice its size with its position on the given point.
        tl.scaleToPointInSection("picture", {-20, -30}, 500, 200);
    };
    t.enter("room1");
    t.millis(50);
    auto* group = dynamic_cast<platform::Group*>(&t.visual("picture"));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->children().size(), 1u);
    const auto& picture = *group->children()[0];
    EXPECT_FLOAT_EQ(picture.width(), 40) << "measured at its natural size";
    EXPECT_FLOAT_EQ(picture.x(), t.rt().content().centerX());
    EXPECT_FLOAT_EQ(picture.y(), t.rt().content().centerY());
    // The layout gave no width, so this value was written into the element's data by the timeline
    // when it first showed the picture.
    EXPECT_EQ(t.element("picture")->getData()["visual"]["width"], 40) << "the size is kept for later shows";
    t.millis(100);
    // The second show at 100 ms adds a picture and leaves the first one in place.
    EXPECT_EQ(group->children().size(), 2u);
    t.millis(800);
    EXPECT_FLOAT_EQ(t.visual("picture").xScale(), 2);
    EXPECT_FLOAT_EQ(t.visual("picture").yScale(), 2);
    EXPECT_FLOAT_EQ(t.visual("picture").x(), -20);
    EXPECT_FLOAT_EQ(t.visual("picture").y(), -30);
}

TEST(GameTimeline, CaptionsLastTheirTimeAndNeverCutALaterOneShort) {
    TimelineGame t;
    t.steps = [](game::Timeline& tl) {
        // Start, then length: "First" runs from 100 to 1100 ms and "Second" from 600 to 1600. They
        // overlap, so the end of the first falls while the second is up and must not clear it.
        tl.showCaption("First", 100, 1000);
        tl.showCaption("Second", 600, 1000);
        tl.showCaption("No_Such_Key", 2000, 500);
    };
    t.enter("room1");
    EXPECT_EQ(t.subtitles(), "");
    t.millis(300);
    EXPECT_EQ(t.subtitles(), "The first line");
    t.millis(500);  // 800
    EXPECT_EQ(t.subtitles(), "Then this");
    t.millis(400);  // 1200: the first caption's end leaves the second alone
    EXPECT_EQ(t.subtitles(), "Then this");
    t.millis(500);  // 1700
    EXPECT_EQ(t.subtitles(), "");
    t.millis(500);  // 2200
    EXPECT_EQ(t.subtitles(), "No_Such_Key") << "a key without text shows itself";
    t.millis(500);
    EXPECT_EQ(t.subtitles(), "");
}

TEST(GameTimeline, TheBarsSlideAwayAndMovesStartFromWhereThePanelIs) {
    TimelineGame t;
    t.steps = [](game::Timeline& tl) {
        tl.slideOutCinematicHud(100, 500);
        // Moves are offsets, with the length before the start. This one ends at 600 ms at x - 3.
        // The next starts at 900 from there, so adding 3 brings x back to its first value instead
        // of x + 3.
        tl.moveElement("front", {-3, 0}, 500, 100);
        tl.moveElement("front", {3, 5}, 1, 900);
    };
    t.enter("room1");
    // Read before any waiting, as the later checks compare with the resting positions and not with
    // numbers from the layout.
    const float top = t.visual("topBar").y(), bottom = t.visual("bottomBar").y();
    const float text = t.visual("subtitles").y(), x = t.visual("front").x(), y = t.visual("front").y();
    t.millis(700);
    EXPECT_FLOAT_EQ(t.visual("topBar").y(), top - 40);
    EXPECT_FLOAT_EQ(t.visual("bottomBar").y(), bottom + 30);
    EXPECT_FLOAT_EQ(t.visual("subtitles").y(), text + 30) << "by the bottom bar's height";
    EXPECT_FLOAT_EQ(t.visual("front").x(), x - 3);
    t.millis(300);
    EXPECT_FLOAT_EQ(t.visual("front").x(), x);
    EXPECT_FLOAT_EQ(t.visual("front").y(), y + 5);
}

TEST(GameTimeline, NamesTheLayoutLacksAreSkippedAndLeavingCancelsWhatIsLeft) {
    TimelineGame t;
    t.steps = [](game::Timeline& tl) {
        // Tries the missing name both right at the start and 100 ms later, so a step that runs at
        // once and one that waits are both covered.
        for (double at : {0.0, 100.0}) {
            tl.showSection("nothing", at, 200);
            tl.hideSection("nothing", at);
            tl.scaleToPointInSection("nothing", {}, 100, at);
            tl.moveElement("nothing", {1, 1}, 100, at);
        }
        tl.showSection("front", 200);
        tl.showCaption("First", 1000);
        // Due 700 ms after the room is left at 300 ms. If leaving did not cancel it, the step
        // itself would fail the test.
        tl.at(1000, [] { ADD_FAILURE() << "a step of a scene that was left"; });
    };
    t.enter("room1");
    t.millis(300);
    EXPECT_TRUE(t.visual("front").isVisible());
    t.game->changeScene("room2", 0.0);
    // Runs on to 1800 ms in all, well past the 1000 ms at which the caption and the failing step
    // were due.
    t.millis(1500);
    EXPECT_EQ(t.primaryName(), "game/room2");
}

}  // namespace
