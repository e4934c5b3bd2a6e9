// The HUD's message bar, its options panel and cinematic mode, in a running game.
#include "adventure/hud.h"

#include <gtest/gtest.h>

#include "adventure/scene.h"
#include "scene_game_support.h"

using adventure::Callbacks;
using adventure::Hud;
using nlohmann::json;
using scenetest::GameScenes;
using testsupport::writeText;

namespace {

// The two bars share one name. The cinematic test fetches them with getElements("blackBar") and
// takes index 0 as the top one, so the record at y -140 has to stay before the one at y 140. All
// three shapes start invisible, which lets a test see the HUD switch them on.
const json kHudLayout = json::array({
    {{"name", "sceneBlocker"},
     {"visual", {{"type", "shape"}, {"width", 600}, {"height", 400}, {"alpha", 0.01}, {"isVisible", false}}}},
    {{"name", "blackBar"},
     {"visual", {{"type", "shape"}, {"y", -140}, {"width", 600}, {"height", 40}, {"isVisible", false}}}},
    {{"name", "blackBar"},
     {"visual", {{"type", "shape"}, {"y", 140}, {"width", 600}, {"height", 40}, {"isVisible", false}}}},
});

// A running game with its HUD created and shown in "room1". The first argument goes to the base as
// the game's config, the second becomes the "default" branch of hud.dat.
struct HudGame : GameScenes {
    explicit HudGame(const json& config = json::object(), const json& hudData = json::object())
        : GameScenes(config) {
        // Both files go in after the base is built, because their paths start at engine.resources,
        // and before createHud().
        writeText(engine.resources / "adventure/scenes/hud/scene.layout", kHudLayout.dump());
        writeText(engine.resources / "game/content/data/hud.dat", json{{"default", hudData}}.dump());
        enter("room1");
        game->createHud();
        game->getHud()->show();
        // show() works with a short delay, so a few frames pass before a test begins.
        frames(5);
    }
    Hud& hud() { return *game->getHud(); }
    // Frames until the message is gone, at most `limit`.
    int framesUntilGone(int limit = 2000) {
        // Counting starts at 1 because a frame runs before each check: a message gone after the
        // first frame gives 1, not 0.
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (!hud().hasActiveMessage()) return n;
        }
        // No frame count can be negative, so a message that outlives the limit fails the
        // comparisons made with this result.
        return -1;
    }
    // The touch id is fixed at 0, so successive phases belong to the same finger.
    void touch(const std::string& phase, float x, float y) { rt().input().touch(phase, 0, x, y); }
};

int hudFramesFor(double ms) { return static_cast<int>(std::ceil(ms * 60 / 1000 - 1e-9)); }

TEST(HudMessage, StaysTheTimeScaledByTheTextSpeed) {
    struct Case {
        double speed, additional, time;
    };
    // The speed multiplies only the message's own time, and the additional time is added unscaled.
    // {2, 500, 1000} gives 1000 * 2 + 500 = 2500 ms, or 150 frames; {0.5, 250, 1000} gives 750 ms,
    // or 45 frames.
    const Case cases[] = {{2, 0, 2000}, {1, 0, 2000}, {0.5, 0, 2000}, {2, 500, 1000}, {0.5, 250, 1000}};
    for (const Case& c : cases) {
        HudGame g(json{{"hud", {{"textAdditionalTime", c.additional}}}});
        g.hud().setTextSpeed(c.speed);
        g.hud().createMessage("Hello", c.time);
        EXPECT_TRUE(g.hud().hasActiveMessage());
        int expected = hudFramesFor(c.time * c.speed + c.additional);
        EXPECT_NEAR(g.framesUntilGone(), expected, 1) << c.speed << " " << c.additional << " " << c.time;
    }
}

TEST(HudMessage, TheTextSpeedReadsAsSlowUnlessItIsOneOfTheSpeeds) {
    HudGame g;
    // The values go straight into the flag instead of through setTextSpeed(), so the getter itself
    // has to cope with null, an unlisted number and a string. Those three read as 2, and 0.5 comes
    // back unchanged.
    for (json value : {json(), json(3), json("fast"), json(0.5)}) {
        Callbacks::Game_SetFlag("hud-textSpeed", value);
        EXPECT_EQ(g.hud().getTextSpeed(), value == json(0.5) ? 0.5 : 2) << value;
    }
}

TEST(HudMessage, AnExpiredMessageFadesAndARemovedOneGoesAtOnce) {
    HudGame g(json::object(), {{"message", {{"fadeTime", 500}}}});
    int removed = 0;
    g.hud().setTextSpeed(1);
    g.hud().createMessage("Hello", 1000, nullptr, false, [&] { ++removed; });
    auto bar = g.hud().messageBar();
    // 1000 ms are 60 frames; the one after them puts the bar inside its fade.
    g.frames(hudFramesFor(1000) + 1);
    EXPECT_EQ(removed, 1);                    // called as the removal starts
    EXPECT_TRUE(g.hud().hasActiveMessage());  // still fading
    EXPECT_LT(bar->alpha(), 1.f);
    // The fade lasts 30 frames, but part of it has already run by now, hence the wider tolerance
    // of 2.
    EXPECT_NEAR(g.framesUntilGone(), hudFramesFor(500), 2);
    EXPECT_TRUE(bar->removed());

    // Replacing a bar never fades the old one, and code-driven removal calls nobody back.
    g.hud().createMessage("First", 1000, nullptr, false, [&] { ++removed; });
    auto first = g.hud().messageBar();
    // The flag is raised by hand to show that creating the next message lowers it again.
    Callbacks::Game_SetFlag("dialogue-conversationActive", true);
    g.hud().createMessage("Second", 1000);
    EXPECT_TRUE(first->removed());
    EXPECT_EQ(g.hud().messageText(), "Second");
    EXPECT_EQ(Callbacks::Game_GetFlag("dialogue-conversationActive"), false);
    Callbacks::Hud_RemoveCurrentMessage();
    EXPECT_FALSE(g.hud().hasActiveMessage());
    // Still 1 from the expired message: neither the replacement of "First" nor the removal by
    // callback added to it.
    EXPECT_EQ(removed, 1);
    // An empty text keeps the bar that is there.
    g.hud().createMessage("Kept");
    g.hud().createMessage("");
    g.hud().createMessage(json{{"text", ""}});
    EXPECT_EQ(g.hud().messageText(), "Kept");
}

TEST(HudMessage, ATouchRemovesItBeforeItsTime) {
    HudGame g;
    int removed = 0;
    g.hud().createMessage("Hello", 2000, nullptr, false, [&] { ++removed; });
    auto bar = g.hud().messageBar();
    platform::Rect b = bar->contentBounds();
    // Pressed and lifted at the centre of the bar, taken from its bounds in content coordinates.
    g.touch("began", (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    g.touch("ended", (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    g.frames(2);
    EXPECT_FALSE(g.hud().hasActiveMessage());
    EXPECT_EQ(removed, 1);
    // At the slow speed of 2 the message would have lasted 2000 * 2 = 4000 ms, so this wait runs
    // past the moment its timer was due.
    g.frames(hudFramesFor(4000) + 5);  // the timer "currentMessage" no longer fires
    EXPECT_EQ(removed, 1);
}

TEST(HudMessage, TextsComeFromTheLanguageAndRecordsSetTheirSize) {
    HudGame g;
    writeText(g.engine.resources / "text/english.language",
              json{{"default", {{"Speech_Player_Hello", "Hello there"}}}}.dump());
    Callbacks::Language_Add("english", "text/");
    Callbacks::Language_SetCurrent("english");
    g.hud().createMessage("Speech_Player_Hello", 1000);
    EXPECT_EQ(g.hud().messageText(), "Hello there");
    // The source keeps the key that was passed in, while the text holds the translation.
    EXPECT_EQ(g.hud().messageSource(), "Speech_Player_Hello");
    // A key the language lacks is shown as it stands.
    g.hud().createMessage("Not_A_Key", 1000);
    EXPECT_EQ(g.hud().messageText(), "Not_A_Key");

    // A record's font size makes the background that much taller than the text block.
    g.hud().createMessage(json{{"text", "Big"}, {"fontSize", 20}});
    auto bar = g.hud().messageBar();
    // The bar's children are read by position: 0 is the background and 1 the text block.
    ASSERT_EQ(bar->numChildren(), 2u);
    float textHeight = bar->child(1)->height(), backHeight = bar->child(0)->height();
    EXPECT_NEAR(backHeight - textHeight, 20, 0.01);
}

// The face goes into the bar with the message; a message that is not shown must not leave the face
// it was given on the stage.
TEST(HudMessage, TheIconGoesWithTheBarOrNowhere) {
    HudGame g;
    auto& display = g.rt().display();
    auto face = display.newRect(nullptr, 0, 0, 55, 55);
    g.hud().createMessage("Hello", 1000, face);
    EXPECT_EQ(g.hud().messageIcon(), face);
    EXPECT_EQ(face->parent(), g.hud().messageBar().get());
    auto unused = display.newRect(nullptr, 0, 0, 55, 55);
    g.hud().createMessage("", 1000, unused);
    EXPECT_EQ(unused->parent(), nullptr);
    EXPECT_EQ(g.hud().messageIcon(), face) << "an empty text leaves the bar as it was";
}

TEST(HudMessage, ADescriptionRecordsTimeAppliesToItselfOnly) {
    HudGame g(json{{"hud", {{"messageDisplayTime", 1000}}}});
    g.hud().setTextSpeed(1);
    g.hud().showElementDescription(json{{"text", "Long"}, {"time", 5000}});
    // At speed 1 the record's 5000 ms are 300 frames. The plain text after it falls back to the
    // configured 1000 ms, 60 frames, which shows that the record's time was not kept.
    EXPECT_NEAR(g.framesUntilGone(), hudFramesFor(5000), 1);
    g.hud().showElementDescription("Plain");
    EXPECT_NEAR(g.framesUntilGone(), hudFramesFor(1000), 1);
    g.hud().showItemDescription("Untimed");
    // 360 frames are longer than either time used above, so a leftover timer would have removed
    // the item's description by now.
    g.frames(hudFramesFor(6000));
    EXPECT_TRUE(g.hud().hasActiveMessage());
}

TEST(HudOptions, RowsStackFromThePanelTopAndATouchChoosesItsRow) {
    HudGame g;
    std::vector<int> chosen;
    // An option given as an array is a choice of wordings: one of them is shown, so the three
    // entries make three rows, not four.
    g.hud().showDialogueOptions(json{"One", json{"Two a", "Two b"}, "Three"},
                                [&](int index) { chosen.push_back(index); });
    auto& rows = g.hud().answerRows();
    ASSERT_EQ(rows.size(), 3u);
    auto& content = g.rt().content();
    float ch = content.contentHeight(), cw = content.contentWidth();
    // The panel takes three quarters of the content height and ends 10 above the bottom. With a
    // height of 320 its top is at 320 - 240 - 10 = 70.
    float top = ch - ch * 0.75f - 10;
    EXPECT_NEAR(rows[0]->y(), top + 0.8f * rows[0]->height(), 0.01);
    // The step between rows is half the upper row, 0.3 of the lower one and a gap of 10. Two rows
    // 20 high are 10 + 6 + 10 = 26 apart.
    EXPECT_NEAR(rows[1]->y(), rows[0]->y() + 0.5f * rows[0]->height() + 0.3f * rows[1]->height() + 10, 0.01);
    EXPECT_NEAR(rows[0]->contentBounds().xMin, cw / 2 - cw * 0.95f / 2 + 10, 0.5);
    EXPECT_TRUE(rows[1]->text() == "* Two a" || rows[1]->text() == "* Two b");

    // Pressed on row 2, moved off it, lifted elsewhere: row 2 is chosen.
    platform::Rect r = rows[1]->contentBounds();
    // The row that took the press owns the touch to its end. The callback gets the row's number
    // counted from 1, so rows[1] reports 2.
    g.touch("began", r.xMin + 5, (r.yMin + r.yMax) / 2);
    EXPECT_EQ(rows[1]->options().color, (platform::Color{1, 0, 0, 1}));
    g.touch("moved", r.xMin + 5, r.yMax + 60);
    g.touch("ended", r.xMin + 5, r.yMax + 60);
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(rows[1]->options().color, (platform::Color{1, 1, 1, 1}));
    g.hud().removeCurrentDialogueOptions();
    EXPECT_TRUE(g.hud().answerRows().empty());
}

TEST(HudCinematic, BarsSlideInAndTheRoomIsBlocked) {
    HudGame g;
    auto bars = g.hud().scene()->getElements("blackBar");
    ASSERT_EQ(bars.size(), 2u);
    // The resting places are read before the first slide, as they are what both slides are
    // measured against.
    float topY = bars[0]->getVisual()->y(), bottomY = bars[1]->getVisual()->y();
    g.hud().startCinematic(500);
    EXPECT_TRUE(g.hud().inCinematic());
    EXPECT_TRUE(g.hud().allButtonsHidden());
    EXPECT_TRUE(bars[0]->getVisual()->isVisible());
    EXPECT_NEAR(bars[0]->getVisual()->y(), topY - 20, 0.01);  // starts half its height above
    g.frames(hudFramesFor(500) + 2);
    EXPECT_NEAR(bars[0]->getVisual()->y(), topY, 0.01);
    // The state flips at once in both directions, but the bars stay visible and the buttons stay
    // hidden until the slide out has finished.
    g.hud().startCinematic(500);  // already in: nothing changes
    g.hud().stopCinematic(500);
    EXPECT_FALSE(g.hud().inCinematic());
    EXPECT_TRUE(bars[1]->getVisual()->isVisible());  // still sliding out
    g.frames(hudFramesFor(500) + 2);
    EXPECT_FALSE(bars[0]->getVisual()->isVisible());
    EXPECT_FALSE(g.hud().allButtonsHidden());
    EXPECT_NEAR(bars[1]->getVisual()->y(), bottomY, 0.01);  // put back for the next time
}

TEST(HudShow, AHideWithinTheShowDelayKeepsItHidden) {
    HudGame g;
    auto visual = g.hud().visual();
    g.hud().hide();
    EXPECT_FALSE(visual->isVisible());
    g.hud().show();
    g.frames(1);
    g.hud().hide();
    // Twice the frames that are enough for show() below, so a delayed show that hide() had not
    // cancelled would have appeared by now.
    g.frames(10);
    EXPECT_FALSE(visual->isVisible());
    g.hud().show();
    g.frames(5);
    EXPECT_TRUE(visual->isVisible());
}

}  // namespace
