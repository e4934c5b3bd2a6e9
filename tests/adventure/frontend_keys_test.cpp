// The front end by keyboard: Escape goes the back key's way on every screen that has a way back,
// the arrows and Enter reach the buttons, and the overlay rules a keyboard or a quick tap meets
// (stacked popups, a screen without a fade).
#include <gtest/gtest.h>

#include "adventure/elements/textInput.h"
#include "adventure/managers/scene/core.h"
#include "adventure/scenes/frontend/audio/scene.h"
#include "adventure/scenes/frontend/options/scene.h"
#include "adventure/scenes/frontend/settings/scene.h"
#include "frontend_extras_support.h"
#include "platform/widgets/text_field.h"

using adventure::Callbacks;
using extrastest::buttons;
using extrastest::ExtrasGame;
using nlohmann::json;

namespace {

// Drives front-end screens with simulated keys and taps, then checks which screen is primary and
// which overlays are still open. A game is built from a map of screen name to layout records:
// screens() gives the base map, and tests that need other screens add or replace entries in their
// own copy before they build the game. Screens are then shown or loaded as overlays, and frames()
// or ms() runs between an action and its checks so that loads and transitions can finish. The
// table-driven tests build a new game for each case, so no screen, flag or document carries over.
std::map<std::string, json> screens() {
    // The order of the names matters, because the keys step through the buttons in that order.
    // "signup" starts on "submit", and one "right" moves to "previous".
    return {{"brightness", buttons({"accept"})},
            {"languageSelection", buttons({"language", "previous"})},
            {"playedBeforePopup", buttons({"no", "yes"})},
            {"otherGames", buttons({"currentGames", "futureGames", "previous"})},
            {"signup", buttons({"submit", "previous"})},
            {"credits", buttons({"previous"})},
            {"options", buttons({"credits", "previous"}, -250)},
            {"enjoyingGamePopup", buttons({"yes", "no"})},
            {"rateGamePopup", buttons({"yes", "no", "later"})},
            {"provideFeedbackPopup", buttons({"yes", "no", "neverAgain"})},
            {"advertPopup", buttons({"close"})}};
}

// A touch on the centre of the primary screen's element.
void tapPrimary(ExtrasGame& g, const std::string& name) {
    auto e = g.game->getCurrentScene()->getElement(name);
    // A failed ASSERT returns from this helper only. The calling test goes on to its own checks,
    // so the name is printed to show which tap found no element.
    ASSERT_TRUE(e) << name;
    auto b = *e->getBounds();
    g.tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    // Gives a screen change started by the tap time to finish before the caller looks at the
    // primary screen.
    g.ms(300);
}

TEST(FrontEndOverlays, TheScreenBelowStaysBlockedUntilTheLastOfTwoPopupsCloses) {
    auto layouts = screens();
    // The base map has no "mainMenu" entry. This one gives the menu a single element to tap, so a
    // change to "options" can only come from that tap.
    layouts["mainMenu"] = json::array({extrastest::shapeRecord("options", 0, 0, 60, 40)});
    ExtrasGame g(layouts);
    g.show("mainMenu");
    // The rating question and an advert can be open over the menu at once.
    Callbacks::Game_LoadFrontEndScene("enjoyingGamePopup", std::nullopt, true);
    // Loaded second, so it lies over the rating question. Closing it first leaves the older popup
    // as the one that must still block the menu.
    Callbacks::Game_LoadFrontEndScene("advertPopup", std::nullopt, true);
    g.frames(3);
    Callbacks::Game_CloseOverlayScene("advertPopup");
    g.frames(2);
    // Without this check the blocked tap would prove nothing: had the question closed along with
    // the advert, the menu would rightly answer.
    ASSERT_TRUE(g.open("enjoyingGamePopup"));
    tapPrimary(g, "options");
    EXPECT_EQ(g.primary(), "mainMenu") << "the question is still open over the menu";
    Callbacks::Game_CloseOverlayScene("enjoyingGamePopup");
    g.frames(2);
    // The same tap at the same place now works, which shows that the earlier one was blocked by
    // the question and had not simply missed the button.
    tapPrimary(g, "options");
    EXPECT_EQ(g.primary(), "options");
}

TEST(FrontEndKeys, EscapeGoesWhereTheBackKeyGoesOnEveryScreenWithAWayBack) {
    struct Case {
        const char* screen;
        bool overlay;         // opened over the main menu
        const char* primary;  // the primary screen after the key
    } cases[] = {
        {"brightness", false, "mainMenu"},
        {"languageSelection", false, "options"},
        {"playedBeforePopup", false, "playedBeforePopup"},  // the question stays
        {"otherGames", false, "mainMenu"},
        {"signup", false, "mainMenu"},
        {"credits", false, "mainMenu"},
        {"enjoyingGamePopup", true, "mainMenu"},
        {"rateGamePopup", true, "mainMenu"},
        {"provideFeedbackPopup", true, "mainMenu"},
        {"advertPopup", true, "mainMenu"},
    };
    // Each screen is tried with both keys, so the two must agree on every row: ten screens by two
    // keys make twenty games.
    for (const char* key : {"back", "escape"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.screen) + " by " + key);
            ExtrasGame g(screens());
            g.show("mainMenu");
            // Puts a known value in place after the menu is up. A popup that wrote its rating on
            // closing would replace the "4".
            g.writeDocument("rate.dat", "4");
            if (c.overlay) {
                Callbacks::Game_LoadFrontEndScene(c.screen, std::nullopt, true);
                g.frames(3);
                ASSERT_TRUE(g.open(c.screen));
            } else {
                g.show(c.screen);
            }
            g.key(key);
            g.ms(300);
            EXPECT_EQ(g.primary(), c.primary);
            // This holds for the played-before question too, although it stays as the primary
            // screen: open() is about overlays, and here that question was shown as a screen.
            EXPECT_FALSE(g.open(c.screen)) << "a popup closes itself";
            EXPECT_EQ(g.document("rate.dat"), "4") << "the rating popups close without writing";
        }
    }
}

TEST(FrontEndKeys, EscapeIsTheBackKeyAlsoOnScreensThatKeepTheirArrowsToThemselves) {
    struct Case {
        const char* screen;
        const char* primary;
    } cases[] = {{"options", "mainMenu"}, {"settings", "mainMenu"}, {"saveSelection", "options"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        auto layouts = screens();
        layouts["settings"] = buttons({"previous"});
        layouts["saveSelection"] = buttons({"previous"});
        ExtrasGame g(layouts);
        // The menu is the screen before in all three cases, yet "saveSelection" leads to
        // "options". The way back belongs to the screen and is not simply the last one shown.
        g.show("mainMenu");
        g.show(c.screen);
        g.ms(100);
        g.key("escape");
        g.ms(300);
        EXPECT_EQ(g.primary(), c.primary);
    }
}

// The credits lie over the options here, and both have a way back. Were the credits to answer the
// key as well, one press would count twice.
TEST(FrontEndKeys, InsideOptionsEscapeOnTheCreditsIsLeftToTheOptionsScreen) {
    ExtrasGame g(screens());
    g.show("mainMenu");
    g.show("options");
    g.ms(100);
    g.press("options", "credits");
    ASSERT_TRUE(g.open("credits"));
    g.key("escape");
    g.ms(300);
    EXPECT_EQ(g.primary(), "mainMenu") << "the options screen answers the key and goes back";
    // The primary screen alone would not show a leftover, since an overlay can stay open over the
    // menu. The credits have to go together with the options screen they were opened from.
    EXPECT_FALSE(g.open("credits"));
}

TEST(FrontEndKeys, TheCreditsPreviousInsideOptionsLeavesNoCreditsOverTheMenu) {
    ExtrasGame g(screens());
    g.show("mainMenu");
    g.show("options");
    g.ms(100);
    g.press("options", "credits");
    ASSERT_TRUE(g.open("credits"));
    // No arrow is needed first: Enter acts on the first button of the topmost screen, not on the
    // options' own buttons below it.
    g.key("enter");  // the credits' only button, "previous"
    g.ms(300);
    EXPECT_EQ(g.primary(), "mainMenu");
    EXPECT_FALSE(g.open("credits"));
}

TEST(FrontEndKeys, TheLanguagesPreviousInsideOptionsLeavesOneOptionsScreenAndNoList) {
    auto layouts = screens();
    // Replaces the base entry, whose options screen has no "language" button to press.
    layouts["options"] = buttons({"language", "previous"}, -250);
    ExtrasGame g(layouts);
    g.show("mainMenu");
    g.show("options");
    g.ms(100);
    g.press("options", "language");
    ASSERT_TRUE(g.open("languageSelection"));
    g.press("languageSelection", "previous");
    g.ms(300);
    // "previous" leads to the options, which are already the primary screen underneath. The second
    // check makes sure the list does not stay open over them.
    EXPECT_EQ(g.primary(), "options");
    EXPECT_FALSE(g.open("languageSelection"));
}

TEST(FrontEndKeys, ArrowsAndEnterPressTheButtonsInLayoutOrder) {
    struct Case {
        const char* screen;
        // The keys are pressed in this order, beginning at the first visible button. On
        // "otherGames" that is "futureGames", so Enter alone leads to "signup", while "up" first
        // wraps round to "previous".
        std::vector<const char*> keys;
        const char* primary;
    } cases[] = {
        {"brightness", {"enter"}, "mainMenu"},
        // Without a store page configured "currentGames" is hidden, and the keys pass it by.
        {"otherGames", {"enter"}, "signup"},
        {"otherGames", {"up", "enter"}, "mainMenu"},  // wraps round to "previous"
        {"signup", {"right", "enter"}, "mainMenu"},
        {"credits", {"enter"}, "mainMenu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        ExtrasGame g(screens());
        g.show(c.screen);
        // No time passes between the presses, so the selection has to move within the key press
        // itself and not on a later frame.
        for (const char* key : c.keys) g.key(key);
        g.ms(300);
        EXPECT_EQ(g.primary(), c.primary);
    }
    // The played-before question is answered by keys as well, and play starts.
    ExtrasGame g(screens());
    g.show("playedBeforePopup");
    // Set to false after the popup is shown, so the true read below can only come from the answer.
    // The buttons are "no" then "yes", and one "right" reaches "yes".
    Callbacks::Game_SetPlayedAQuarrowGameBefore(false);
    g.key("right");
    g.key("enter");
    EXPECT_EQ(Callbacks::Game_HasPlayerPlayedAQuarrowGameBefore(), json(true));
}

// Puts a text field in front of the two buttons, which makes the key order "email", "submit",
// "previous". The tests below count their presses on that order.
json signupWithAField() {
    json layout = json::array({{{"name", "email"},
                                {"isSignupField", true},
                                {"visual",
                                 {{"type", "textField"},
                                  {"x", 0},
                                  {"y", -100},
                                  {"width", 200},
                                  {"height", 30},
                                  {"listener", "signupInput"}}}}});
    for (auto& b : buttons({"submit", "previous"})) layout.push_back(b);
    return layout;
}

TEST(FrontEndKeys, OnTheSignupEscapeFirstEndsTheTypingThenLeaves) {
    auto layouts = screens();
    layouts["signup"] = signupWithAField();
    ExtrasGame g(layouts);
    g.show("signup");
    auto field = std::dynamic_pointer_cast<adventure::TextInput>(g.element("signup", "email"));
    // The cast gives null when the element is missing or is not a text input. Stopping here keeps
    // the next line from using a null pointer.
    ASSERT_TRUE(field);
    // Takes the keyboard through the control itself, so this test does not depend on Enter being
    // able to start the typing.
    field->control()->focus();
    g.frames(1);
    g.key("escape");
    g.ms(300);
    EXPECT_EQ(g.primary(), "signup") << "the first Escape only puts the keyboard away";
    // Staying on the screen is not enough: the field must also have lost the keyboard, or the
    // second Escape would again only end the typing.
    EXPECT_EQ(g.rt().input().keyboardFocus(), nullptr);
    g.key("escape");
    g.ms(300);
    EXPECT_EQ(g.primary(), "mainMenu");
}

TEST(FrontEndKeys, EnterOnAFieldTakesTheKeyboardAndAFrameFollowsTheArrows) {
    auto layouts = screens();
    layouts["signup"] = signupWithAField();
    ExtrasGame g(layouts);
    g.show("signup");
    auto scene = g.game->getCurrentScene();
    // Searches the scene's children anew on each call, so the same lambda can show that there is
    // no frame at first and find the one that appears later.
    auto frame = [&]() -> platform::ObjectPtr {
        for (const auto& child : scene->getVisual()->children())
            if (child->name == "keyFocus") return child;
        return nullptr;
    };
    EXPECT_EQ(frame(), nullptr) << "no frame before the keys are used";
    // The first stop is the "email" field, where Enter starts typing instead of pressing a button.
    g.key("enter");
    EXPECT_NE(g.rt().input().keyboardFocus(), nullptr) << "the field has the keyboard";
    // Escape ends the typing first. The "down" after it then moves from the field to "submit".
    g.key("escape");
    g.key("down");
    ASSERT_NE(frame(), nullptr);
    auto framed = frame()->contentBounds();
    auto submit = *g.element("signup", "submit")->getBounds();
    // Only the centres are compared, to within half a unit, so the frame may be larger than the
    // button it surrounds.
    EXPECT_NEAR((framed.xMin + framed.xMax) / 2, (submit.xMin + submit.xMax) / 2, 0.5);
    EXPECT_NEAR((framed.yMin + framed.yMax) / 2, (submit.yMin + submit.yMax) / 2, 0.5);
    EXPECT_EQ(g.primary(), "signup");
    // Enter presses "submit", "down" moves on to "previous", and the last Enter presses that.
    // Neither an arrow nor a submit may send the selection back to the field.
    g.key("enter");
    g.key("down");
    g.key("enter");
    g.ms(300);
    EXPECT_EQ(g.primary(), "mainMenu") << "\"previous\", the button after \"submit\"";
}

// A screen as it is, which counts how often it is asked for the way back.
template <class Base>
struct Counted : Base {
    // Holds a reference to the test's counter, because the scene owns the script and the test has
    // no pointer to it from which to read a count.
    explicit Counted(int& asked) : asked_(asked) {}
    bool onBackButtonPress() override {
        ++asked_;
        // Passes the call on and returns the base's answer unchanged, so counting does not alter
        // who takes the key or where it leads.
        return Base::onBackButtonPress();
    }
    int& asked_;
};

TEST(FrontEndKeys, OneEscapeAsksTheWayBackOnceAndGoesOneStep) {
    struct Case {
        const char* screen;
        const char* primary;  // where the one step leads
    } cases[] = {{"settings", "mainMenu"}, {"audio", "options"}, {"options", "mainMenu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        auto layouts = screens();
        layouts["settings"] = buttons({"previous"});
        layouts["audio"] = buttons({"previous"});
        ExtrasGame g(layouts);
        int asked = 0;
        auto& scripts = g.game->getManager<adventure::SceneManager>("scene")->scripts();
        // For "audio" this gives "adventure/scenes/frontend/audio/scene". The counting script has
        // to be added under this name before the screen is shown, since the script is made when
        // the screen loads.
        const std::string module = std::string("adventure/scenes/frontend/") + c.screen + "/scene";
        // The comparison goes through std::string because c.screen is a plain char pointer, and ==
        // between two of those would compare addresses, not text.
        if (c.screen == std::string("settings"))
            scripts.add(module,
                        [&asked] { return std::make_unique<Counted<adventure::SettingsScript>>(asked); });
        else if (c.screen == std::string("audio"))
            scripts.add(module, [&asked] {
                return std::make_unique<Counted<adventure::AudioSettingsScript>>(asked);
            });
        else
            scripts.add(module,
                        [&asked] { return std::make_unique<Counted<adventure::OptionsScript>>(asked); });
        g.show("mainMenu");
        g.show(c.screen);
        g.ms(100);  // the options screen has opened its first sub-screen by now
        g.key("escape");
        g.ms(300);
        // Leading to the right screen would not be proof enough: a key that is handled twice could
        // still end there. The count tells one call from two.
        EXPECT_EQ(asked, 1) << "one release of Escape is one back key";
        EXPECT_EQ(g.primary(), c.primary);
    }
}

TEST(FrontEndKeys, ASubScreensPreviousInsideOptionsLeavesOneSubScreenOpen) {
    auto layouts = screens();
    layouts["options"] = buttons({"text", "previous"}, -250);
    layouts["text"] = buttons({"previous"});
    layouts["audio"] = buttons({"previous"});
    ExtrasGame g(layouts);
    g.show("mainMenu");
    g.show("options");
    g.ms(100);
    // Nothing has been pressed yet: the options screen opens "audio" by itself.
    ASSERT_TRUE(g.open("audio"));
    g.press("options", "text");
    ASSERT_TRUE(g.open("text"));
    // Opening "text" takes the place of "audio", so one sub-screen is open at a time. The checks
    // at the end rest on this state.
    ASSERT_FALSE(g.open("audio"));
    g.press("text", "previous");  // reloads the options screen, which opens the audio one again
    g.ms(300);
    EXPECT_EQ(g.primary(), "options");
    EXPECT_TRUE(g.open("audio"));
    EXPECT_FALSE(g.open("text")) << "the screen that went takes its sub-screen with it";
}

}  // namespace
