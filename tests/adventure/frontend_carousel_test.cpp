// The pack and branch carousels in a running game whose configuration has two packs of three
// branches: slides by arrows, swipes and keys, a swipe of exactly 50 counting as a tap, a second
// slide ignored while one runs, wrapping, and the branch a tap chooses.
#include <gtest/gtest.h>

#include "adventure/scenes/frontend/branchSelection/scene.h"
#include "adventure/scenes/frontend/packSelection/scene.h"
#include "frontend_extras_support.h"

using adventure::Callbacks;
using extrastest::buttons;
using extrastest::ExtrasGame;
using extrastest::shapeRecord;
using nlohmann::json;

namespace {

// The content area of the headless game (480 by 320 units).
constexpr float W = 480, CX = 240, CY = 160;

const json kPacks = json::array({{{"colour", {1, 0, 0}}, {"branches", {"forest", "river", "cave"}}},
                                 {{"colour", {0, 0, 1}}, {"branches", {"sea", "sky", "hill"}}}});

// `kind` "pack" or "branch": `count` cards of 400 by 300 units whose parts leave touches to the card.
json cards(const std::string& kind, int count) {
    json out = json::array();
    for (int k = 1; k <= count; ++k) {
        std::string n = kind + std::to_string(k);
        json card = {{"name", n}, {"index", k}, {"visual", {{"type", "group"}, {"x", 0}, {"y", 0}}}};
        card[kind == "pack" ? "isPack" : "isBranch"] = true;
        out.push_back(card);
        out.push_back(
            shapeRecord(n + "-colour", 0, 0, 400, 300,
                        {{"ignoredByTouch", true},
                         {"visual", {{"type", "shape"}, {"width", 400}, {"height", 300}, {"group", n}}}}));
        out.push_back({{"name", n + "-title"},
                       {"ignoredByTouch", true},
                       {"visual", {{"type", "label"}, {"y", 100}, {"text", ""}, {"group", n}}}});
    }
    return out;
}

json screen(const std::string& kind, int count, std::initializer_list<const char*> names) {
    json records =
        json::array({{{"name", "data"}, {"items", {{"packs", kPacks}, {kind + "SlideTime", 300}}}}});
    for (auto& r : cards(kind, count)) records.push_back(r);
    for (auto& r : buttons(names)) records.push_back(r);
    return records;
}

struct Carousels : ExtrasGame {
    Carousels()
        : ExtrasGame(
              {{"packSelection", screen("pack", 2, {"left", "right", "reset"})},
               {"branchSelection", screen("branch", 3, {"left", "right", "previous", "hints", "reset"})},
               {"hints", json::array()}}) {}
    float x(const std::string& card) {
        EXPECT_EQ(rt().content().contentWidth(), W);
        auto e = element("", card);
        return e && e->getVisual() ? e->getVisual()->x() : -99999;
    }
    bool visible(const std::string& name) { return element("", name)->isVisible().value_or(false); }
    adventure::Game::CarouselChoice choice() { return game->carouselChoice(); }
};

TEST(FrontEndCarousel, PacksSlideWithoutWrappingArrowsAndSelectOnlyWhenTheSlideEnds) {
    Carousels g;
    g.show("packSelection");
    EXPECT_EQ(g.x("pack1"), 0);
    EXPECT_EQ(g.x("pack2"), 0.75f * W);
    EXPECT_FALSE(g.visible("left"));
    EXPECT_TRUE(g.visible("right"));

    g.key("right");
    g.key("left");  // during the slide: ignored
    g.ms(100);
    EXPECT_EQ(g.choice().pack, 1) << "the pack is selected when the slide ends";
    g.ms(300);
    EXPECT_EQ(g.x("pack2"), 0);
    EXPECT_EQ(g.x("pack1"), -0.75f * W);
    EXPECT_EQ(g.choice().pack, 2);
    EXPECT_FALSE(g.choice().branch.has_value());
    EXPECT_TRUE(g.visible("left"));
    EXPECT_FALSE(g.visible("right"));

    // Past the last pack the slide wraps, although the arrow is hidden: a swipe to the left.
    g.swipe(CX, CY, -120);
    g.ms(400);
    EXPECT_EQ(g.choice().pack, 1);
    EXPECT_EQ(g.x("pack1"), 0);
    EXPECT_EQ(g.x("pack2"), -0.75f * W);

    // Back on the hub later, the last pack stands in the middle again.
    g.show("mainMenu");
    g.show("packSelection");
    EXPECT_EQ(g.x("pack1"), 0);
    EXPECT_EQ(g.primary(), "packSelection");
}

TEST(FrontEndCarousel, AMoveOfFiftyIsATapWhoseColumnPicksTheFirstBranch) {
    // The middle zone of a 400-unit card runs from cx - 66 to cx + 66.
    struct Case {
        float startX, dx;
        bool slides;
    } cases[] = {
        {CX, 50, false},         // exactly 50 is a tap; it ends in the middle zone
        {CX + 40, -50, false},   // exactly -50
        {CX - 120, -50, false},  // ends at cx - 170: the first branch
        {CX + 150, 0, false},    // the third
        {CX, -51, true},        {CX, 51, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.startX) + " by " + std::to_string(c.dx));
        Carousels g;
        g.show("packSelection");
        g.swipe(c.startX, CY, c.dx);
        g.ms(400);
        if (c.slides) {
            EXPECT_EQ(g.primary(), "packSelection");
            EXPECT_EQ(g.choice().pack, 2) << "either way the next card is pack 2 of two";
            continue;
        }
        const float end = c.startX + c.dx;
        const int expected = end < CX - 66 ? 1 : end > CX + 66 ? 3 : 2;
        EXPECT_EQ(g.primary(), "branchSelection");
        EXPECT_EQ(g.choice().pack, 1);
        EXPECT_EQ(g.choice().branch.value_or(0), expected);
        EXPECT_EQ(g.x("branch" + std::to_string(expected)), 0) << "the tapped column is shown first";
    }
}

TEST(FrontEndCarousel, BranchesWrapPushTheFarCardRoundAndOnlyATapChoosesAndPlays) {
    Carousels g;
    g.game->carouselChoice() = {2, 1};
    g.show("branchSelection");
    EXPECT_EQ(Callbacks::Branch_Get(), "sea") << "opening chooses the card shown first";
    EXPECT_EQ(g.x("branch1"), 0);
    EXPECT_EQ(g.x("branch3"), -0.75f * W);
    EXPECT_EQ(g.x("branch2"), 0.75f * W);

    g.press("", "right");
    g.swipe(CX, CY, -200);  // during the slide: ignored
    g.ms(400);
    EXPECT_EQ(g.x("branch1"), -0.75f * W);
    EXPECT_EQ(g.x("branch2"), 0);
    EXPECT_EQ(g.x("branch3"), 0.75f * W) << "the far card came round to the right";
    EXPECT_EQ(Callbacks::Branch_Get(), "sea") << "sliding chooses nothing";

    // Left of the first card is the last.
    g.key("left");
    g.ms(400);
    g.key("left");
    g.ms(400);
    EXPECT_EQ(g.x("branch3"), 0);
    EXPECT_EQ(g.x("branch2"), -0.75f * W);
    EXPECT_EQ(g.x("branch1"), 0.75f * W);

    g.tapAt(CX, CY);
    EXPECT_EQ(Callbacks::Branch_Get(), "hill");
    EXPECT_EQ(g.choice().pack, 2);
    EXPECT_EQ(g.choice().branch.value_or(0), 3);

    // "hints" chooses the branch in the middle, "previous" leaves the choice as it is.
    Carousels h;
    h.game->carouselChoice() = {1, std::nullopt};
    h.show("branchSelection");
    EXPECT_EQ(Callbacks::Branch_Get(), "river") << "the second card when none was chosen";
    h.key("right");
    h.ms(400);
    h.press("", "previous");
    h.ms(200);
    EXPECT_EQ(h.primary(), "packSelection");
    EXPECT_EQ(Callbacks::Branch_Get(), "river");
    h.show("branchSelection");
    h.key("right");
    h.ms(400);
    h.press("", "hints");
    h.ms(200);
    EXPECT_EQ(Callbacks::Branch_Get(), "cave");
    EXPECT_EQ(h.primary(), "hints");
}

// The keyboard alone: the arrows slide, Enter opens the pack in the middle on its middle branch
// and then plays the branch in the middle; up and down reach the buttons, whose Enter presses them.
TEST(FrontEndCarousel, TheKeyboardOpensThePackAndPlaysTheBranchInTheMiddle) {
    Carousels g;
    g.show("packSelection");
    auto& pack = *static_cast<adventure::PackSelectionScript*>(g.game->getCurrentScene()->getScript());
    EXPECT_EQ(pack.keys().current(), "card");
    g.key("right");
    g.ms(400);
    EXPECT_EQ(g.choice().pack, 2);
    g.key("enter");
    g.ms(200);
    ASSERT_EQ(g.primary(), "branchSelection");
    EXPECT_EQ(g.choice().branch.value_or(0), 2);
    EXPECT_EQ(Callbacks::Branch_Get(), "sky");

    auto& branches = *static_cast<adventure::BranchSelectionScript*>(g.game->getCurrentScene()->getScript());
    g.key("down");
    EXPECT_EQ(branches.keys().current(), "left");
    g.key("right");  // the arrows slide wherever the focus is
    g.ms(400);
    EXPECT_EQ(branches.shownBranch(), 3);
    g.key("up");
    g.key("enter");
    EXPECT_EQ(Callbacks::Branch_Get(), "hill");
    EXPECT_EQ(g.choice().branch.value_or(0), 3);

    // Back on the branches, "previous" is reached and pressed from the keyboard.
    Carousels h;
    h.show("branchSelection");
    auto& again = *static_cast<adventure::BranchSelectionScript*>(h.game->getCurrentScene()->getScript());
    while (again.keys().current() != "previous") h.key("down");
    h.key("enter");
    h.ms(200);
    EXPECT_EQ(h.primary(), "packSelection");
}

TEST(FrontEndCarousel, ResettingTheBranchAsksFirstAndOnlyYesResets) {
    for (int answer : {1, 2}) {
        SCOPED_TRACE(answer);
        Carousels g;
        g.game->carouselChoice() = {1, 1};
        g.show("branchSelection");
        Callbacks::Game_SetFlag("progress", 7);
        g.press("", "reset");
        ASSERT_NE(g.alert(), nullptr);
        g.answerAlert(answer);
        g.frames(3);
        EXPECT_EQ(Callbacks::Game_GetFlag("progress"), answer == 2 ? json() : json(7));
        EXPECT_EQ(Callbacks::Branch_Get(), "forest");
    }
}

}  // namespace
