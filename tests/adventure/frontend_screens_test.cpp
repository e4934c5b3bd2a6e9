// The other-games and credits screens in a running game: the store's page of other games is offered
// only when the configuration names one, and the credits scroll to their end, pass after pass.
#include <gtest/gtest.h>

#include "frontend_extras_support.h"

using adventure::Callbacks;
using extrastest::buttons;
using extrastest::ExtrasGame;
using nlohmann::json;

namespace {

TEST(FrontEndOtherGames, TheStoresPageIsOfferedOnlyWhenConfigured) {
    const json layout = buttons({"currentGames", "futureGames", "previous"});
    {
        ExtrasGame g({{"otherGames", layout}, {"signup", json::array()}});
        g.show("otherGames");
        // An element without a visibility counts as visible here, so the check fails unless it was
        // really hidden. The configured case below uses the opposite fallback for the same reason.
        EXPECT_FALSE(g.element("", "currentGames")->isVisible().value_or(true));
        g.press("", "futureGames");
        // Gives the scene change time to finish before the primary scene is read.
        g.ms(200);
        EXPECT_EQ(g.primary(), "signup");
    }
    {
        ExtrasGame g({{"otherGames", layout}}, {{"otherGameLinks", {{"none", "https://example.com/games"}}}});
        g.show("otherGames");
        ASSERT_TRUE(g.element("", "currentGames")->isVisible().value_or(false));
        g.press("", "currentGames");
        EXPECT_EQ(g.lastUrl(), "https://example.com/games");
        g.backKey();
        g.ms(200);
        EXPECT_EQ(g.primary(), "mainMenu");
    }
}

// A null argument leaves "scrollData" out of the group altogether, which is the case of credits
// that do not scroll.
json creditsLayout(const json& scrollData) {
    json group = {{"name", "creditsGroup"}, {"visual", {{"type", "group"}, {"x", 0}, {"y", 40}}}};
    if (!scrollData.is_null()) group["scrollData"] = scrollData;
    json records = json::array({extrastest::shapeRecord("front", 0, 0, 20, 20), group});
    for (int i = 0; i < 3; ++i)
        records.push_back(extrastest::shapeRecord("line" + std::to_string(i), 0, 100.f * i, 200, 40,
                                                  {{"visual",
                                                    {{"type", "shape"},
                                                     {"y", 100.f * i},
                                                     {"width", 200},
                                                     {"height", 40},
                                                     {"group", "creditsGroup"}}}}));
    // Listed last, so its place at index 0 is the screen's doing and not the order of the records.
    records.push_back(extrastest::shapeRecord("back", 0, 0, 480, 320));
    return records;
}

TEST(FrontEndCredits, TheTextScrollsToItsEndAndStartsAgainAfterTheDelay) {
    ExtrasGame g({{"credits", creditsLayout({{"time", 1000}, {"delay", 300}})}});
    g.show("credits");
    auto scene = g.game->getCurrentScene();
    auto back = scene->getElement("back")->getVisual();
    EXPECT_EQ(back->parent()->indexOf(back.get()), 0) << "the backdrop goes behind everything";
    auto group = scene->getElement("creditsGroup")->getVisual();
    const float y0 = 40, height = group->contentBounds().height();
    // With contents 240 high and a start at 40 the end is -240 - 20 = -260, a way of 300.
    const float end = -height - y0 * 0.5f;
    // Stays below the delay of 300 ms, so no movement may have begun.
    g.ms(250);
    EXPECT_EQ(group->y(), y0) << "still waiting for the delay";
    float lowest = y0;
    bool restarted = false;
    for (int i = 0; i < 80; ++i) {  // 1.3 s: one whole pass and the start of the next
        float before = group->y();
        g.frames(1);
        lowest = std::min(lowest, group->y());
        // Within a pass y only falls, so any rise means that the group jumped back to the top.
        restarted = restarted || group->y() > before;
    }
    // The frame that completes a pass starts the next at once, so the lowest seen is one frame short.
    const float perFrame = (y0 - end) / 1000.f * (1000.f / 60.f);
    EXPECT_NEAR(lowest, end, perFrame + 0.5f) << "a pass runs to the end";
    EXPECT_TRUE(restarted) << "and the next starts from the top";

    ExtrasGame still({{"credits", creditsLayout(nullptr)}});
    still.show("credits");
    still.ms(500);
    // Without scroll data the group must still be where the layout put it after half a second.
    EXPECT_EQ(still.game->getCurrentScene()->getElement("creditsGroup")->getVisual()->y(), y0);
    still.backKey();
    still.ms(200);
    EXPECT_EQ(still.primary(), "mainMenu");
}

}  // namespace
