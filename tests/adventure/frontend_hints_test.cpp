// The hints screen and its steps popup in the sample game: pages of puzzles with their progress,
// page turns by buttons, keys and swipes, the steps revealed one at a time, and the way back to play.
#include <gtest/gtest.h>

#include <cstdlib>

#include "adventure/callbacks.h"
#include "adventure/elements/button.h"
#include "adventure/elements/element.h"
#include "adventure/elements/label.h"
#include "adventure/game.h"
#include "adventure/managers/scene/core.h"
#include "adventure/scene.h"
#include "adventure/scenes/frontend/hints/handOver.h"
#include "adventure/scenes/frontend/hints/scene.h"
#include "adventure/scenes/frontend/hintsPopup/scene.h"
#include "game/sampleScripts.h"
#include "platform/display/text.h"
#include "support/headless.h"

using adventure::Callbacks;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The environment variable wins when it is set and not empty; an empty value counts as unset and
// falls back to the path built into the test.
fs::path resources() {
    const char* env = std::getenv("ADVENTURE_RESOURCES");
    return env && *env ? fs::path(env) : fs::path(ADVENTURE_SAMPLE_RESOURCES);
}

// A slide takes 500 ms, 30 frames.
constexpr int kSlideFrames = 35;

// Runs the sample game without a display and drives the hints screen and its popup. The engine is
// declared before the game because the game is constructed from the engine's runtime. Tests that
// need their own puzzles call usePuzzles before openHints, so that the screen opens with them.
struct HintsGame {
    testsupport::Headless engine{480, 320, resources()};
    std::unique_ptr<adventure::Game> game = std::make_unique<adventure::Game>(*engine.rt);

    HintsGame() {
        // The scripts are registered before the first change of scene, so that they are there to
        // be found when a scene loads.
        sample::registerSceneScripts(game->getManager<adventure::SceneManager>("scene")->scripts());
        game->changeScene("start", 0.0);
        game->createHud();
        // Play has to be active here for the tests that later compare play time and return to the
        // game.
        game->setActive(true);
        frames(3);
    }
    // The game goes first, while the runtime it was built on still exists.
    ~HintsGame() { game.reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.rt->step();
    }
    // Puzzles of one "none" step each, named P1, P2 ...
    static void usePuzzles(int count) {
        // The sample game brings puzzles of its own, so they are cleared first; a count of 0 then
        // leaves the game with none.
        Callbacks::Game_ClearPuzzles();
        for (int i = 1; i <= count; ++i)
            Callbacks::Game_AddPuzzle(i, {{"id", "p" + std::to_string(i)},
                                          {"name", "P" + std::to_string(i)},
                                          {"steps", {{{"type", "none"}, {"text", "step"}}}}});
    }
    // The two frames let the screen settle before its script is fetched. The reference belongs to
    // the screen's own script, so after leaving for play take a new one from another call.
    adventure::HintsScript& openHints() {
        Callbacks::Game_ShowHints();
        frames(2);
        return hints();
    }
    // Works only while the hints screen is the primary scene. An open popup does not matter, since
    // it is an overlay and the primary scene stays what it was.
    adventure::HintsScript& hints() {
        auto* script = dynamic_cast<adventure::HintsScript*>(game->getCurrentScene()->getScript());
        EXPECT_TRUE(script);
        return *script;
    }
    adventure::Scene& screen() { return *game->getCurrentScene(); }
    // Null while no popup is loaded, which is how the tests ask whether it is open.
    adventure::HintsPopupScript* popup() {
        auto scene = game->getOverlayScene("hintsPopup");
        return scene ? dynamic_cast<adventure::HintsPopupScript*>(scene->getScript()) : nullptr;
    }
    // Needs the popup to be open, because the overlay is dereferenced at once; check popup() first
    // where that is in doubt.
    adventure::Scene& popupScene() { return *game->getOverlayScene("hintsPopup"); }
    std::string text(adventure::Scene& scene, const std::string& name) {
        auto* label = dynamic_cast<adventure::Label*>(scene.getElement(name).get());
        if (label) return label->getText();
        auto* button = dynamic_cast<adventure::Button*>(scene.getElement(name).get());
        return button ? button->getLabel() : "<none>";
    }
    // No answer from the scene counts as hidden.
    bool visible(adventure::Scene& scene, const std::string& name) {
        return scene.isElementVisible(name).value_or(false);
    }
    // Here k is the place on the page, from 1, not the puzzle's number: puzzle 7 stands in group 1
    // of page 3.
    bool groupVisible(int k) {
        auto group = screen().getElement("hint" + std::to_string(k) + "Group");
        return group && group->getVisual()->isVisible();
    }
    float pageX() { return screen().getElement("pageGroup")->getVisual()->x(); }
    // Several elements may share a name, and nth picks one of them from 0; a number past the last
    // throws. The element must have bounds.
    platform::Point centreOf(adventure::Scene& scene, const std::string& name, size_t nth = 0) {
        auto element = scene.getElements(name).at(nth);
        auto b = *element->getBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    // Takes three frames, one for each phase, and moves only sideways. With dx 50 the touch is
    // seen at 0, 25 and 50 units from its start; with dx 0 it is a plain tap.
    void swipe(platform::Point from, float dx) {
        engine.rt->input().touch("began", 0, from.x, from.y);
        frames(1);
        engine.rt->input().touch("moved", 0, from.x + dx / 2, from.y);
        frames(1);
        engine.rt->input().touch("ended", 0, from.x + dx, from.y);
        frames(1);
    }
    // Press and release are both sent before the one step, so each call is a whole keystroke
    // within a single frame.
    void key(const std::string& name) {
        engine.rt->input().key(name, "down");
        engine.rt->input().key(name, "up");
        frames(1);
    }
    // Calls the element directly instead of touching it, so a hidden button can be pressed too.
    // The frame afterwards is short enough to leave a slide still running, which the tests rely
    // on.
    void press(adventure::Scene& scene, const std::string& name) {
        auto element = scene.getElement(name);
        ASSERT_TRUE(element) << name;
        element->press();
        frames(1);
    }
    // Throws if the answer for the key is not a string, so a missing text stops the test instead
    // of comparing as empty.
    std::string translation(const std::string& key) {
        return Callbacks::Language_GetString(key).get<std::string>();
    }
    // The text of a button's badge, or "" when it has none.
    std::string badgeText(int place, float* alpha = nullptr) {
        // The badge is a group, and its first text child holds the count. The alpha is written
        // only when such a child is found, so a caller can preset a value that reveals the lack of
        // one.
        auto badge = hints().badge(place);
        if (!badge) return "";
        for (const auto& child : badge->children())
            if (auto* t = dynamic_cast<platform::TextObject*>(child.get())) {
                if (alpha) *alpha = t->alpha();
                return t->text();
            }
        return "";
    }
};

// The pages are the puzzles divided by three, rounded up: 7 puzzles fill two pages and leave 1 on
// the third, while 9 fill all three.
struct PagesCase {
    int puzzles, pages;
    int shownOnLastPage;  // hint groups visible on the last page
};

TEST(HintsScreen, PuzzlesAreLaidOutOverPagesOfThreeButtons) {
    const PagesCase cases[] = {{1, 1, 1}, {3, 1, 3}, {4, 2, 1}, {7, 3, 1}, {9, 3, 3}};
    for (const PagesCase& c : cases) {
        SCOPED_TRACE(c.puzzles);
        // Each case gets a new game, because the page last shown is kept in a flag and would carry
        // over to the next opening.
        HintsGame g;
        HintsGame::usePuzzles(c.puzzles);
        auto& hints = g.openHints();
        EXPECT_EQ(hints.puzzlesPerPage(), 3);
        EXPECT_EQ(hints.totalPages(), c.pages);
        EXPECT_EQ(hints.currentPage(), 1);
        // From page 1 the previous page is the last one, sliding in from the left.
        g.press(g.screen(), "previousPage");
        // With a single page the wrap leads back to page 1 itself, so the same expectation holds
        // for 1 and 3 puzzles.
        EXPECT_EQ(hints.currentPage(), c.pages);
        EXPECT_EQ(g.text(g.screen(), "pageCountText"),
                  std::to_string(c.pages) + " of " + std::to_string(c.pages));
        // Counted one frame after the press, so the groups must be shown or hidden when the page
        // turns, not when its slide ends.
        int shown = 0;
        for (int k = 1; k <= 3; ++k) shown += g.groupVisible(k) ? 1 : 0;
        EXPECT_EQ(shown, c.shownOnLastPage);
        EXPECT_EQ(g.visible(g.screen(), "hint"), true) << "the first button always has a puzzle";
    }
}

TEST(HintsScreen, WithoutPuzzlesNoButtonShowsAndNothingTurns) {
    HintsGame g;
    HintsGame::usePuzzles(0);
    auto& hints = g.openHints();
    EXPECT_EQ(hints.totalPages(), 0);
    EXPECT_EQ(g.text(g.screen(), "pageCountText"), "0 of 0");
    g.press(g.screen(), "nextPage");
    // A swipe of 0 is a tap, here on the backdrop; it must not open a popup.
    g.swipe(g.centreOf(g.screen(), "backdrop"), 0);
    EXPECT_FALSE(g.visible(g.screen(), "hint"));
    EXPECT_FALSE(g.popup());
    // A null transition shows that no slide was started by the button either.
    EXPECT_TRUE(Callbacks::Scene_GetTransition("pageGroup").is_null());
}

TEST(HintsScreen, PagesWrapAroundAndSlideInFromTheSideTheyComeFrom) {
    HintsGame g;
    HintsGame::usePuzzles(7);
    auto& hints = g.openHints();
    // One frame into the slide the page must lie strictly between one screen width to the left and
    // its resting place at 0.
    const float w = g.engine.rt->content().contentWidth();
    g.press(g.screen(), "previousPage");
    EXPECT_EQ(hints.currentPage(), 3);
    EXPECT_LT(g.pageX(), 0) << "the last page comes in from the left";
    EXPECT_GT(g.pageX(), -w);
    // A slide of 30 frames is given 35, so that its end and the clearing of its tags have both
    // happened.
    g.frames(kSlideFrames);
    EXPECT_FLOAT_EQ(g.pageX(), 0);
    EXPECT_TRUE(Callbacks::Scene_GetTransition("pageGroup").is_null()) << "the slide's tags end with it";
    EXPECT_TRUE(Callbacks::Scene_GetTransition("pageGroupCapture").is_null());

    g.press(g.screen(), "nextPage");
    EXPECT_EQ(hints.currentPage(), 1) << "after the last page comes the first";
    EXPECT_GT(g.pageX(), 0) << "from the right";
    g.frames(kSlideFrames);
    EXPECT_FLOAT_EQ(g.pageX(), 0);
}

TEST(HintsScreen, ATurnDuringASlideChangesNothing) {
    HintsGame g;
    HintsGame::usePuzzles(7);
    auto& hints = g.openHints();
    // The first press starts the slide to page 2. The second press, the key and the swipe follow
    // within six frames, well inside the slide's 30, and each would turn the page if it were
    // accepted.
    g.press(g.screen(), "nextPage");
    g.press(g.screen(), "nextPage");
    g.key("right");
    g.swipe(g.centreOf(g.screen(), "backdrop"), -120);
    EXPECT_EQ(hints.currentPage(), 2);
    // The flag and the caption are checked beside the page number, since a refused turn must leave
    // all three in agreement.
    EXPECT_EQ(Callbacks::Game_GetFlag("FrontEnd_CurrentHintPage"), 2);
    EXPECT_EQ(g.text(g.screen(), "pageCountText"), "2 of 3");
    g.frames(kSlideFrames);
    g.key("right");
    EXPECT_EQ(hints.currentPage(), 3) << "the key after the slide turns again";
    g.frames(kSlideFrames);
    g.key("left");
    EXPECT_EQ(hints.currentPage(), 2);
}

// The sign of dx gives the direction. A move to the right goes back, so 51 wraps from page 1 to
// page 3; a move to the left goes on, so -51 leads to page 2.
struct SwipeCase {
    float dx;
    bool opensPopup;
    int page;  // after the touch, from page 1 of 3
};

TEST(HintsScreen, ATravelOfFiftyIsATapAndMoreIsASwipe) {
    const SwipeCase cases[] = {{50, true, 1}, {-50, true, 1}, {0, true, 1}, {51, false, 3}, {-51, false, 2}};
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.dx);
        HintsGame g;
        HintsGame::usePuzzles(7);
        auto& hints = g.openHints();
        // The touch starts at the middle of the first button, and a tap that drifts by 50 either
        // way must still open that button's puzzle, P1.
        g.swipe(g.centreOf(g.screen(), "hint"), c.dx);
        EXPECT_EQ(g.popup() != nullptr, c.opensPopup);
        EXPECT_EQ(hints.currentPage(), c.page);
        if (c.opensPopup) {
            EXPECT_EQ(Callbacks::Game_GetFlag("FrontEnd_CurrentHintPuzzle")["name"], "P1");
            EXPECT_FALSE(g.visible(g.screen(), "nextPage")) << "the page controls hide under the popup";
            EXPECT_FALSE(g.visible(g.screen(), "resume"));
        }
    }
}

TEST(HintsScreen, EachButtonShowsHowManyStepsAreDoneAndATickOnceSolved) {
    HintsGame g;
    // Lamp lit (a "none" step is always done); the key held; only the coin's last step done.
    Callbacks::Game_SetFlag("CellarLampOn", true);
    // The key completes the first of the chest's two steps, hence the "1 / 2" further down.
    Callbacks::Inventory_AddItem("key", true);
    Callbacks::Game_SetFlag("AtticCoinFished", true);
    g.openHints();
    EXPECT_EQ(g.text(g.screen(), "hint1Text"), "2 / 3");
    // The shadow is a label of its own behind the caption, so its text has to be set along with
    // it.
    EXPECT_EQ(g.text(g.screen(), "hint1Text-shadow"), "2 / 3");
    EXPECT_EQ(g.badgeText(1), "2/3");
    EXPECT_FALSE(g.visible(g.screen(), "hint1Tick"));
    EXPECT_EQ(g.text(g.screen(), "hint2Text"), "1 / 2");
    EXPECT_FALSE(g.visible(g.screen(), "hint2Tick"));
    // A finished last step solves the puzzle whatever the earlier steps.
    float alpha = -1;
    EXPECT_EQ(g.text(g.screen(), "hint3Text"), "4 / 4");
    EXPECT_EQ(g.badgeText(3, &alpha), "4/4");
    EXPECT_EQ(alpha, 0) << "a solved puzzle shows its tick, not its badge";
    EXPECT_TRUE(g.visible(g.screen(), "hint3Tick"));
    EXPECT_EQ(Callbacks::Game_GetFlag("Puzzle_AtticCoin_Completed"), true);
    // The flag must really hold false: a flag that was not set reads as null, which does not equal
    // it.
    EXPECT_EQ(Callbacks::Game_GetFlag("Puzzle_Chest_Completed"), false);
    EXPECT_EQ(g.text(g.screen(), "pageCountText"), "1 of 1");
    // Each preview is a picture of its own, from the branch's folder.
    auto preview = g.screen().getElement("hint1Preview")->getVisual();
    ASSERT_TRUE(preview->parent());
    const int at = preview->parent()->indexOf(preview.get());
    // Checked before the position is turned into an unsigned index for the next sibling.
    ASSERT_GE(at, 0);
    auto* picture = dynamic_cast<platform::ImageObject*>(preview->parent()->child(size_t(at) + 1).get());
    ASSERT_TRUE(picture) << "the preview lies just above its frame";
    EXPECT_FLOAT_EQ(picture->width(), preview->width());
}

TEST(HintsPopup, RevealsTheStepsOneAtATimeWithTheirTicksAndFurtherHints) {
    HintsGame g;
    // Set before the popup opens, so that the second step is already done when its turn comes.
    Callbacks::Game_SetFlag("CellarLampOn", true);
    auto& hints = g.openHints();
    // The number is the button's place on the current page, from 1.
    hints.displayPuzzle(1);
    g.frames(2);
    auto* popup = g.popup();
    ASSERT_TRUE(popup);
    auto& p = g.popupScene();
    EXPECT_EQ(g.text(p, "stepIndexText"), g.translation("FrontEnd_Hints_Step") + " 1");
    EXPECT_EQ(g.text(p, "stepIndexText-shadow"), g.translation("FrontEnd_Hints_Step") + " 1");
    EXPECT_EQ(g.text(p, "stepCaptionText"), g.translation("Hint_CellarStairs_Dark"));
    EXPECT_FALSE(g.visible(p, "tick")) << "a pure hint is done but shows no tick";
    EXPECT_FALSE(g.visible(p, "showSubstep"));
    EXPECT_FALSE(g.visible(p, "previousStep"));
    EXPECT_TRUE(g.visible(p, "nextStep"));

    // The first press moves to step 2 and starts a slide; the second comes one frame later and
    // must not reach step 3.
    g.press(p, "nextStep");
    g.press(p, "nextStep");  // during the slide: ignored
    EXPECT_EQ(popup->currentStep(), 2);
    EXPECT_EQ(g.text(p, "stepCaptionText"), g.translation("Hint_CellarStairs_Lamp"));
    EXPECT_TRUE(g.visible(p, "tick")) << "the lamp is lit";
    EXPECT_TRUE(g.visible(p, "showSubstep"));
    EXPECT_EQ(g.text(p, "showSubstep"), g.translation("Hint_CellarStairs_LampButton"));
    // The further hint stays empty until its button is pressed, even though the button already
    // shows.
    EXPECT_EQ(g.text(p, "substepCaptionText"), "");
    g.press(p, "showSubstep");
    EXPECT_EQ(g.text(p, "substepCaptionText"), g.translation("Hint_CellarStairs_LampMore"));
    EXPECT_TRUE(g.visible(p, "previousStep"));
    // Turning steps in the popup must leave the page beneath alone.
    EXPECT_EQ(hints.currentPage(), 1);

    // Without this wait the key would fall into the slide and be ignored.
    g.frames(kSlideFrames);
    g.key("right");
    EXPECT_EQ(popup->currentStep(), 3);
    EXPECT_FALSE(g.visible(p, "tick")) << "the attic has not been visited";
    EXPECT_FALSE(g.visible(p, "nextStep"));
    EXPECT_FALSE(g.visible(p, "showSubstep"));
    g.frames(kSlideFrames);
    g.press(p, "showSubstep");  // hidden, and this step has none: nothing shows
    g.swipe(g.centreOf(p, "panel"), -120);
    EXPECT_EQ(popup->currentStep(), 3) << "no wrap-around";
    // This swipe follows the refused one with no wait between them and is still accepted, so a
    // refusal at the last step must not start a slide.
    g.swipe(g.centreOf(p, "panel"), 120);
    EXPECT_EQ(popup->currentStep(), 2);
    g.frames(kSlideFrames);

    g.press(p, "close");
    // The popup takes some frames to go, so its absence is checked after 20.
    g.frames(20);
    EXPECT_FALSE(g.popup());
    EXPECT_TRUE(Callbacks::Game_GetFlag("FrontEnd_CurrentHintPuzzle").is_null());
    EXPECT_TRUE(g.visible(g.screen(), "nextPage")) << "the page controls are back";
    EXPECT_TRUE(g.visible(g.screen(), "resume"));
    // The screen was opened from play, so "resume" returns and the button for the menus stays
    // hidden.
    EXPECT_FALSE(g.visible(g.screen(), "previous"));
}

TEST(HintsPopup, AStepWithoutItsOwnButtonLabelAndAPlainTextStep) {
    HintsGame g;
    auto& hints = g.openHints();
    // The second puzzle's first step has a further hint but no label for its button, which then
    // takes the general text.
    hints.displayPuzzle(2);
    g.frames(2);
    auto& p = g.popupScene();
    EXPECT_TRUE(g.visible(p, "showSubstep"));
    EXPECT_EQ(g.text(p, "showSubstep"), g.translation("FrontEnd_Hints_RevealSubstep"));
    EXPECT_FALSE(g.visible(p, "tick")) << "the key is not held";
    g.press(p, "nextStep");
    // The step's text is a sentence, not a translation key, and is shown unchanged.
    EXPECT_EQ(g.text(p, "stepCaptionText"), "The key fits the chest's padlock.");
}

TEST(HintsPopup, WhileItIsOpenTheKeysTurnStepsNotPagesAndBackClosesOnlyIt) {
    HintsGame g;
    HintsGame::usePuzzles(7);
    auto& hints = g.openHints();
    g.swipe(g.centreOf(g.screen(), "hint"), 0);
    ASSERT_TRUE(g.popup());
    // The two keys cannot hide an error by cancelling out: if the page listened, the right key
    // would start a slide to page 2 and the left key would be ignored during it.
    g.key("right");
    g.key("left");
    EXPECT_EQ(hints.currentPage(), 1);
    g.key("back");
    g.frames(20);
    EXPECT_FALSE(g.popup());
    EXPECT_EQ(g.game->getCurrentScene()->getName(), "hints") << "the screen beneath stays";
    EXPECT_TRUE(Callbacks::Game_GetFlag("FrontEnd_CurrentHintPuzzle").is_null());
    g.key("right");
    EXPECT_EQ(hints.currentPage(), 2) << "the keys turn pages again";
}

TEST(HintsScreen, ReopensOnThePageLastShownAndResumesPlay) {
    HintsGame g;
    HintsGame::usePuzzles(7);
    auto& hints = g.openHints();
    g.press(g.screen(), "previousPage");
    g.frames(kSlideFrames);
    ASSERT_EQ(hints.currentPage(), 3);
    // Set to true here so that the later check for false proves that resuming clears it.
    Callbacks::Game_SetFlag("dialogue-conversationActive", true);
    g.press(g.screen(), "resume");
    g.frames(40);
    ASSERT_EQ(Callbacks::Game_GetCurrentSceneAlias(), "start");
    EXPECT_TRUE(g.game->isActive()) << "play time counts again";
    EXPECT_EQ(Callbacks::Game_GetFlag("HintsLoadedFromGame"), false);
    EXPECT_EQ(Callbacks::Game_GetFlag("dialogue-conversationActive"), false);
    // The count of play frames is read, five frames are run, and it must have grown; a game left
    // inactive would keep the same number.
    const json frames = Callbacks::Game_GetFlag("game-activeFrames");
    g.frames(5);
    EXPECT_GT(Callbacks::Game_GetFlag("game-activeFrames").get<double>(), frames.get<double>());

    // Opens the screen anew and takes its new script; the page comes from the flag kept by the
    // game. Page 3 of 7 puzzles holds P7 alone, so the second group is hidden.
    auto& again = g.openHints();
    EXPECT_EQ(again.currentPage(), 3);
    EXPECT_EQ(g.text(g.screen(), "pageCountText"), "3 of 3");
    EXPECT_FALSE(g.groupVisible(2));
}

// A photograph of the attic is the coin puzzle's first step: the album answers for it.
TEST(HintsScreen, APhotographOfTheRoomCountsForAPhotoStep) {
    HintsGame g;
    // The photograph has to be taken in the attic itself, since the album is asked about that
    // scene by name.
    g.game->changeScene("attic", 0.0);
    g.frames(2);
    Callbacks::PhotoAlbum_TakePhoto(false, false);
    g.frames(3);
    ASSERT_EQ(Callbacks::PhotoAlbum_HasPhotoBeenTakenInScene("attic"), true);
    auto& hints = g.openHints();
    // No other step of the coin puzzle is done, and its last is still open, so the count is 1 and
    // not the full 4.
    EXPECT_EQ(g.text(g.screen(), "hint3Text"), "1 / 4");
    hints.displayPuzzle(3);
    g.frames(2);
    EXPECT_TRUE(g.visible(g.popupScene(), "tick"));
    EXPECT_EQ(g.text(g.popupScene(), "stepCaptionText"), g.translation("Hint_AtticCoin_Photo"));
}

TEST(HintsPopup, APuzzleOfOneStepShowsNoStepButtons) {
    HintsGame g;
    HintsGame::usePuzzles(1);
    g.openHints().displayPuzzle(1);
    g.frames(2);
    // A lone step is the first and the last at once, so neither direction has anywhere to go.
    EXPECT_FALSE(g.visible(g.popupScene(), "nextStep"));
    EXPECT_FALSE(g.visible(g.popupScene(), "previousStep"));
    EXPECT_EQ(g.text(g.popupScene(), "stepCaptionText"), "step") << "a text that is no key shows as it is";
}

// The way in decides where the screen leads back to and which exit button shows; the way out,
// button or back key, must make no difference.
struct LeaveCase {
    bool fromPlay, byBackKey;
    const char* scene;  // the primary scene's name afterwards
};

// Opened from the menus the screen leads back to them; opened from play, back into play.
TEST(HintsScreen, LeavesForTheMenusOrForPlayByItsEntryOrTheBackKey) {
    const LeaveCase cases[] = {{false, false, "mainMenu"},
                               {false, true, "mainMenu"},
                               {true, false, "game/sample/street"},
                               {true, true, "game/sample/street"}};
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(std::string(c.fromPlay ? "from play" : "from the menus") +
                     (c.byBackKey ? ", back key" : ""));
        HintsGame g;
        if (c.fromPlay) {
            g.openHints();
        } else {
            // The menu is shown first and the screen loaded from there, without the call that
            // opens it from play.
            g.game->showMainMenu();
            Callbacks::Game_LoadFrontEndScene("hints");
            g.frames(2);
        }
        ASSERT_EQ(g.game->getCurrentScene()->getName(), "hints");
        // Exactly one of the two exit buttons may show, whichever way the screen was opened.
        EXPECT_EQ(g.visible(g.screen(), "resume"), c.fromPlay);
        EXPECT_EQ(g.visible(g.screen(), "previous"), !c.fromPlay);
        if (c.byBackKey)
            g.key("back");
        else
            g.press(g.screen(), c.fromPlay ? "resume" : "previous");
        // Leaving fades the screen out, so the new primary scene is checked only after 40 frames.
        g.frames(40);
        EXPECT_EQ(g.game->getCurrentScene()->getName(), c.scene);
    }
}

}  // namespace

namespace {

// The keyboard alone: up and down move among the hint buttons and the page and exit buttons, the
// arrows turn pages, Enter opens the focused puzzle's steps; in the popup Enter presses its
// buttons and Escape closes it only; Escape on the screen then leaves for play.
TEST(HintsScreen, TheKeyboardOpensAPuzzleClosesItsStepsAndLeaves) {
    HintsGame g;
    HintsGame::usePuzzles(7);
    auto& hints = g.openHints();
    EXPECT_EQ(hints.keyFocus(), "hint1");
    g.key("down");
    EXPECT_EQ(hints.keyFocus(), "hint2");
    // The right arrow turns the page although a hint button has the focus, and the focus keeps its
    // place. The second button of page 2 is puzzle 3 + 2 = 5.
    g.key("right");
    g.frames(kSlideFrames);
    EXPECT_EQ(hints.currentPage(), 2);
    g.key("enter");
    g.frames(2);
    ASSERT_TRUE(g.popup());
    // The screen stops listening while the popup is open, so that one Enter or Escape is not
    // answered by both.
    EXPECT_FALSE(hints.listensToKeys());
    EXPECT_EQ(g.text(g.popupScene(), "stepCaptionText"), "step");
    ASSERT_TRUE(adventure::frontend::handedOverPuzzle());
    EXPECT_EQ(adventure::frontend::handedOverPuzzle()->getName(), "P5") << "the second button of page 2";
    EXPECT_EQ(g.popup()->keyFocus(), "close") << "one step: the step buttons are hidden";
    g.key("escape");
    g.frames(20);
    EXPECT_FALSE(g.popup());
    EXPECT_EQ(g.game->getCurrentScene()->getName(), "hints");
    EXPECT_TRUE(hints.listensToKeys());

    // The focus is still on the same hint button, so Enter opens the steps again without another
    // move.
    g.key("enter");
    g.frames(2);
    ASSERT_TRUE(g.popup());
    g.key("enter");  // "close"
    g.frames(20);
    EXPECT_FALSE(g.popup());

    g.key("escape");
    g.frames(40);
    EXPECT_EQ(g.game->getCurrentScene()->getName(), "game/sample/street");
}

// The popup as it is, counting how often it is asked for the way back.
struct CountedPopup : adventure::HintsPopupScript {
    // Keeps a reference to the test's counter, so the count can still be read once the popup has
    // closed.
    explicit CountedPopup(int& asked) : asked_(asked) {}
    bool onBackButtonPress() override {
        // Counts first and then passes the call on, so the popup closes as usual and the count
        // includes every request.
        ++asked_;
        return HintsPopupScript::onBackButtonPress();
    }
    int& asked_;
};

struct CountedHints : adventure::HintsScript {
    explicit CountedHints(int& asked) : asked_(asked) {}
    bool onBackButtonPress() override {
        ++asked_;
        return HintsScript::onBackButtonPress();
    }
    int& asked_;
};

// Leaving for play fades the screen out with its input still on: a second handler of the same
// Escape would find it there and ask it again.
TEST(HintsScreen, OneEscapeOnTheScreenIsOneBackKey) {
    HintsGame g;
    HintsGame::usePuzzles(3);
    int asked = 0;
    // Added under the screen's own key and before it is opened, so that the counting script is the
    // one made when the scene loads.
    g.game->getManager<adventure::SceneManager>("scene")->scripts().add(
        "adventure/scenes/frontend/hints/scene", [&asked] { return std::make_unique<CountedHints>(asked); });
    g.openHints();
    g.key("escape");
    EXPECT_EQ(asked, 1) << "one release of Escape asks the screen once";
}

TEST(HintsScreen, OneEscapeOverTheStepsPopupIsOneBackKey) {
    HintsGame g;
    HintsGame::usePuzzles(3);
    int asked = 0;
    // Only the popup is replaced here; the screen beneath keeps its ordinary script.
    g.game->getManager<adventure::SceneManager>("scene")->scripts().add(
        "adventure/scenes/frontend/hintsPopup/scene",
        [&asked] { return std::make_unique<CountedPopup>(asked); });
    g.openHints();
    g.key("enter");
    g.frames(2);
    ASSERT_TRUE(g.popup());
    g.key("escape");
    // The wait also gives a second, late request time to be counted before the check.
    g.frames(20);
    EXPECT_FALSE(g.popup());
    EXPECT_EQ(asked, 1) << "one release of Escape asks the popup once";
    // Had the same Escape reached the screen beneath as well, it would have begun to leave for
    // play.
    EXPECT_EQ(g.game->getCurrentScene()->getName(), "hints");
}

}  // namespace
