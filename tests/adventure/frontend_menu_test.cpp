// The main menu's buttons and its exit question, the confirmation popups' answer events, and the
// framework rules they rest on: one instance of an overlay, the back key to the topmost overlay
// first, facade timers owned by the primary scene.
#include <gtest/gtest.h>

#include "adventure/game.h"
#include "adventure/scenes/frontend/mainMenu/scene.h"
#include "frontend_support.h"

using adventure::Callbacks;
using fronttest::bootConfig;
using fronttest::FrontEnd;
using nlohmann::json;

namespace {

// Opens the main menu and the confirmation popups in a running front end and checks how their
// answers travel. A popup is loaded as an overlay, a tap or key makes it send one event on the
// bus, and it closes; the menu listens for the exit answer, then quits or takes input again.
// withPopups() supplies the configuration, Menu starts on the main menu with an empty log, and
// Answers records the events. The tests read the results from the primary scene, the recorded
// events and the log lines.
json withPopups() {
    json layouts = json::object();
    for (const char* key : {"exitGamePopup", "resetGamePopup", "deletePhotoPopup", "photoLockedPopup"})
        layouts[key] = "-";
    return bootConfig({{"layouts", layouts}});
}

// Records every answer event of the four popups, by name.
struct Answers {
    // Only a reference, so the bus has to outlive this object. Tests declare their Answers after
    // the game, which means it is destroyed first.
    platform::EventBus& bus;
    std::vector<std::string> heard;
    std::vector<platform::ListenerId> ids;
    explicit Answers(platform::EventBus& b) : bus(b) {
        // The names must match those the popups send letter for letter, "deletePhotoComfirmed"
        // included; a corrected spelling here would hear nothing.
        for (const char* name :
             {"exitGameConfirmed", "exitGameCancelled", "resetGameConfirmed", "resetGameCancelled",
              "deletePhotoComfirmed", "deletePhotoCancelled", "lockedPhotoPopupClosed"})
            ids.push_back(bus.addListener(name, [this](const platform::Event& e) {
                heard.push_back(e.name);
                return false;
            }));
    }
    ~Answers() {
        // The listeners hold a pointer to this object. Left on the bus, they would write to freed
        // memory at the next answer.
        for (auto id : ids) bus.removeListener(id);
    }
};

struct Menu : FrontEnd {
    explicit Menu(const json& config = withPopups()) : FrontEnd(config) {
        game->loadFrontendScene("mainMenu");
        frames(2);
        // Drops the lines from starting up and loading the menu, so that tests count only what
        // they cause themselves.
        log.clear();
    }
    // Looks up the current scene on each call. Once the menu has been left, this is the screen
    // that took its place.
    adventure::Scene& menu() { return *game->getCurrentScene(); }
};

TEST(MainMenu, ButtonsLeadToTheirScreensAndMissingScreensDoNothing) {
    struct Case {
        const char* button;
        const char* screen;  // the primary scene afterwards
    } cases[] = {
        {"loadGame", "saveSelection"},  // in the table, with a layout
        {"options", "options"},
        {"credits", "credits"},    // in the table: its script builds it, without a layout here
        {"settings", "mainMenu"},  // not in the table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Menu g;
        g.tap(c.button);
        EXPECT_EQ(g.primaryName(), c.screen);
    }
}

TEST(MainMenu, PlayStartsThePlayersSceneASecondLaterOnce) {
    Menu g;
    // Set beforehand so that the check after the taps shows "play" clearing it.
    Callbacks::Game_SetFlag("dialogue-conversationActive", true);
    g.tap("play");
    // The second tap falls within the second of waiting and must not start another load.
    g.tap("play");
    // The flag is cleared at once, while the menu is still the primary scene; only the scene
    // change waits.
    EXPECT_EQ(Callbacks::Game_GetFlag("dialogue-conversationActive"), json(false));
    EXPECT_EQ(g.primaryName(), "mainMenu");
    g.ms(1000);
    EXPECT_EQ(g.primaryName(), "game/room1");
    size_t loads = 0;
    // rfind with position 0 tests whether the line begins with this text, and the resulting bool
    // adds 0 or 1 to the count.
    for (const auto& line : g.log) loads += line.rfind("scene/activated game/room1", 0) == 0;
    EXPECT_EQ(loads, 1u);
}

TEST(MainMenu, HintsWaitForHintAccessAndTheDesktopShowsExitButNotRating) {
    Menu g;
    EXPECT_EQ(g.menu().isElementVisible("exitGame"), true) << "a desktop quits from the menu";
    EXPECT_EQ(g.menu().isElementVisible("rateGame"), false);
    // Turned off explicitly, so the tap on "hints" is made in a known state and has to leave the
    // menu where it is.
    Callbacks::Game_DisableHintAccess();
    g.tap("hints");
    EXPECT_EQ(g.primaryName(), "mainMenu");
}

TEST(MainMenu, LinksOpenThroughTheUrlOpenerAndOnlyWhenConfigured) {
    {
        // The inner block ends this game before the second one is built with another
        // configuration.
        Menu g;
        g.tap("twitter");
        g.tap("web");
        EXPECT_EQ(g.rt().system().lastOpenedUrl(), std::optional<std::string>("https://example.org/news"))
            << "no twitter configured: that button does nothing";
    }
    json config = withPopups();
    config["game"]["twitter"] = {{"id", "maker"}, {"url", "https://example.org/maker"}};
    Menu g(config);
    g.tap("twitter");
    // The desktop has no app for the app link: the web page opens at once.
    EXPECT_EQ(g.rt().system().lastOpenedUrl(), std::optional<std::string>("https://example.org/maker"));
}

TEST(MainMenu, TheExitQuestionIsAskedAndAnswered) {
    enum class Answer { Yes, No, Back, MenuLeaves };
    for (Answer answer : {Answer::Yes, Answer::No, Answer::Back, Answer::MenuLeaves}) {
        // The trace prints the number of the answer: 0 is Yes, 1 is No, 2 is Back and 3 is
        // MenuLeaves.
        SCOPED_TRACE(static_cast<int>(answer));
        Menu g;
        Answers heard(g.rt().events());
        // A plain pointer to a script that belongs to the menu scene, so it may be used only as
        // long as that scene is loaded.
        auto* menu = dynamic_cast<adventure::MainMenuScript*>(g.menu().getScript());
        ASSERT_TRUE(menu);
        g.tap("exitGame");
        ASSERT_TRUE(g.game->isOverlaySceneLoaded("exitGamePopup"));
        // The menu's own buttons are off while the question is open, and the menu remembers that
        // it is asking. Both have to be undone by an answer.
        EXPECT_TRUE(g.menu().inputDisabled());
        EXPECT_TRUE(menu->asking());
        switch (answer) {
            case Answer::Yes:
                g.tap("yes");
                break;
            case Answer::No:
                g.tap("no");
                break;
            case Answer::Back:
                g.key("back");
                break;
            case Answer::MenuLeaves:
                // Here the menu goes away with the question still open. The popup must close with
                // it, without an answer being sent in its place.
                g.game->loadFrontendScene("options");
                g.frames(1);
                break;
        }
        EXPECT_FALSE(g.game->isOverlaySceneLoaded("exitGamePopup"));
        // Yes is the one way out that asks to quit; the other three must leave the request unset.
        EXPECT_EQ(g.rt().quitRequested(), answer == Answer::Yes);
        // The menu has been replaced by now, so the checks below must not run: they use its script
        // pointer, and menu() would give the options screen.
        if (answer == Answer::MenuLeaves) {
            EXPECT_TRUE(heard.heard.empty());
            continue;
        }
        // Comparing the whole list checks the name and the count together: a second event, or the
        // opposite answer as well, would fail.
        EXPECT_EQ(heard.heard, (std::vector<std::string>{answer == Answer::Yes ? "exitGameConfirmed"
                                                                               : "exitGameCancelled"}));
        EXPECT_FALSE(menu->asking());
        EXPECT_FALSE(g.menu().inputDisabled());
        if (answer != Answer::Yes) {
            // Fully usable again: the next press goes where it should.
            g.tap("options");
            EXPECT_EQ(g.primaryName(), "options");
        }
    }
}

TEST(MainMenu, ConfirmingTheExitSavesTheSlotBeforeExiting) {
    Menu g;
    // Makes slot 2 the current one, so that there is a slot for the exit to save into.
    Callbacks::Game_Load(2);
    g.tap("exitGame");
    // Changed after the question has opened. A save made on opening it would miss this value, so
    // finding it in slot 2 means the save came with the answer.
    Callbacks::Game_SetFlag("unsaved", 7);
    g.tap("yes");
    EXPECT_TRUE(g.rt().quitRequested());
    EXPECT_EQ(Callbacks::Game_GetFlag("unsaved", 2), json(7)) << "on disk before the exit request";
}

TEST(ConfirmationPopups, EachAnswerSendsItsEventOnceAndClosesThePopup) {
    struct Case {
        const char* popup;
        const char* press;  // an element, or "back" for the back key
        const char* event;
        bool frontEndSwitch;  // the front-end switch while the popup is open
    } cases[] = {
        {"exitGamePopup", "yes", "exitGameConfirmed", false},
        {"exitGamePopup", "no", "exitGameCancelled", false},
        {"exitGamePopup", "back", "exitGameCancelled", false},
        {"resetGamePopup", "yes", "resetGameConfirmed", false},
        {"resetGamePopup", "no", "resetGameCancelled", false},
        {"resetGamePopup", "back", "resetGameCancelled", false},
        {"deletePhotoPopup", "yes", "deletePhotoComfirmed", false},
        {"deletePhotoPopup", "no", "deletePhotoCancelled", false},
        {"deletePhotoPopup", "back", "deletePhotoCancelled", false},
        {"photoLockedPopup", "ok", "lockedPhotoPopupClosed", false},
        {"photoLockedPopup", "back", "lockedPhotoPopupClosed", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + " " + c.press);
        FrontEnd g(withPopups());
        // The popup is opened over a room and not over the menu, so a back key that passed through
        // would show up in the room's log.
        g.enter("room1");
        Answers heard(g.rt().events());
        g.game->loadFrontendScene(c.popup, std::nullopt, true);
        g.frames(1);
        ASSERT_TRUE(g.game->isOverlaySceneLoaded(c.popup));
        // Opening a popup from the front end's set over play does not make the game count as being
        // in the front end.
        EXPECT_EQ(g.game->isInFrontEnd(), false);
        EXPECT_EQ(g.game->frontEndSwitch(), c.frontEndSwitch);
        g.log.clear();
        if (std::string(c.press) == "back")
            g.key("back");
        else
            g.tap(c.press);
        // The list must hold exactly this one event, so an answer sent twice, or a cancel sent on
        // closing after a "yes", fails.
        EXPECT_EQ(heard.heard, std::vector<std::string>{c.event});
        EXPECT_FALSE(g.game->isOverlaySceneLoaded(c.popup));
        // The back key was taken: the room below never heard it.
        EXPECT_EQ(std::count(g.log.begin(), g.log.end(), std::string("room1 onBackButtonPress")), 0);
    }
}

TEST(ConfirmationPopups, AListenerThatClosesThePopupFirstLeavesOneAnswerAndOneClose) {
    FrontEnd g(withPopups());
    g.enter("room1");
    g.game->loadFrontendScene("resetGamePopup", std::nullopt, true);
    g.frames(1);
    int answers = 0;
    // This listener closes the popup from inside the popup's own answer event, before the popup
    // has gone on to close itself.
    auto id = g.rt().events().addListener("resetGameConfirmed", [&](const platform::Event&) {
        ++answers;
        Callbacks::Game_CloseOverlayScene("resetGamePopup");
        return false;
    });
    g.log.clear();
    g.tap("yes");  // the popup's own close follows the listener's
    // The listener refers to the local counter, so it is taken off the bus before the test ends.
    g.rt().events().removeListener(id);
    EXPECT_EQ(answers, 1);
    // The second close finds no such overlay and must pass quietly: "closed" is logged once, not
    // twice.
    EXPECT_EQ(std::count(g.log.begin(), g.log.end(), std::string("overlayScene/closed resetGamePopup")), 1);
}

TEST(ConfirmationPopups, APopupRequestedTwiceIsOpenedOnce) {
    FrontEnd g(withPopups());
    g.enter("room1");
    g.game->loadFrontendScene("exitGamePopup", std::nullopt, true);
    g.frames(1);
    // Kept to compare identity: after the second request the overlay must be this same scene and
    // not a new one under the same name.
    auto first = g.game->getOverlayScene("exitGamePopup");
    g.log.clear();
    // Even with a fade time: the room below must not be captured and faded for nothing.
    g.game->loadFrontendScene("exitGamePopup", 100.0, true);
    g.frames(1);
    EXPECT_EQ(g.game->getOverlayScene("exitGamePopup"), first);
    // An empty log shows that the repeated request did nothing at all. The call to front() runs
    // only if the check fails, when the log has at least one line.
    EXPECT_TRUE(g.log.empty()) << g.log.front();
}

TEST(ConfirmationPopups, TheBackKeyGoesToTheTopmostOverlayFirst) {
    FrontEnd g(withPopups());
    g.enter("room1");
    // Loaded before the photo popup and so below it. The order of these two loads decides which
    // one hears the back key first.
    g.game->loadOverlayScene("popup");
    g.frames(1);
    g.game->loadFrontendScene("photoLockedPopup", std::nullopt, true);
    g.frames(1);
    g.log.clear();
    Answers heard(g.rt().events());
    g.key("back");
    EXPECT_EQ(heard.heard, std::vector<std::string>{"lockedPhotoPopupClosed"});
    EXPECT_EQ(std::count(g.log.begin(), g.log.end(), std::string("popup onBackButtonPress")), 0)
        << "the overlay below is not asked once the popup took the key";
    // The first press closed the popup on top, so this one reaches the overlay that was below it.
    g.key("back");
    EXPECT_EQ(std::count(g.log.begin(), g.log.end(), std::string("popup onBackButtonPress")), 1);
}

TEST(ConfirmationPopups, EscapeIsTheBackKeyOnTheFrontEnd) {
    Menu g;
    g.tap("exitGame");
    // Listening starts once the question is already open, so the list holds only what the key
    // brings about.
    Answers heard(g.rt().events());
    g.key("escape");
    EXPECT_EQ(heard.heard, std::vector<std::string>{"exitGameCancelled"});
    EXPECT_EQ(g.primaryName(), "mainMenu");
}

TEST(ConfirmationPopups, ArrowsAndEnterAnswerThePopup) {
    Menu g;
    g.tap("exitGame");
    Answers heard(g.rt().events());
    // Among the answers in layout order ("no", "yes"), starting on the first and wrapping around.
    g.key("up");
    // "up" has wrapped from "no" to "yes", this press wraps back to "no", and "right" steps to
    // "yes" again. Enter then confirms; a missed wrap would end on "no".
    g.key("down");
    g.key("right");
    g.key("enter");
    EXPECT_EQ(heard.heard, std::vector<std::string>{"exitGameConfirmed"});
}

TEST(FrontEndRules, WithoutAFadeAScreenTakesATapOfItsFirstFrame) {
    FrontEnd g(bootConfig({{"transitionTime", 0}}));
    g.game->loadFrontendScene("mainMenu");
    g.tap("options");  // before any frame has stepped a transition
    EXPECT_EQ(g.primaryName(), "options");
    // The new screen is fully opaque as well, so no fade is left waiting for a later frame.
    EXPECT_EQ(g.game->getCurrentScene()->getVisual()->alpha(), 1.0f);
}

TEST(PopupsOverPlay, HoldThePhotoViewersInputAndTheQuestionsFromAViewerHandItBack) {
    struct Case {
        const char* popup;
        bool holds;      // the viewers' input is marked off while the popup is up
        bool handsBack;  // and marked on again once it is gone
    } cases[] = {
        {"advertPopup", true, false},     {"enjoyingGamePopup", true, false},
        {"exitGamePopup", true, false},   {"provideFeedbackPopup", true, false},
        {"rateGamePopup", true, false},   {"resetGamePopup", true, false},
        {"saveExportPopup", true, false}, {"deletePhotoPopup", true, true},
        {"photoLockedPopup", true, true}, {"languageSelection", false, false},  // not over play
    };
    json config = withPopups();
    for (const char* key :
         {"advertPopup", "enjoyingGamePopup", "provideFeedbackPopup", "rateGamePopup", "saveExportPopup"})
        config["frontEnd"]["layouts"][key] = "-";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popup);
        FrontEnd g(config);
        g.enter("room1");
        // Both viewers, built from a room's layout: only the keys they are open under matter.
        auto album = g.game->loadOverlayScene("photoAlbum", std::nullopt, "game/content/layouts/game/popup");
        auto deck = g.game->loadOverlayScene("photoDeck", std::nullopt, "game/content/layouts/game/popup");
        ASSERT_TRUE(album && deck);
        g.frames(1);
        g.game->loadFrontendScene(c.popup, std::nullopt, true);
        ASSERT_TRUE(g.game->isOverlaySceneLoaded(c.popup));
        // The front-end switch goes off for exactly those popups that hold the viewers, so one
        // column of the table covers both.
        EXPECT_EQ(g.game->frontEndSwitch(), !c.holds);
        EXPECT_EQ(album->inputDisabled(), c.holds);
        EXPECT_EQ(deck->inputDisabled(), c.holds);
        g.frames(1);
        Callbacks::Game_CloseOverlayScene(c.popup);
        // Frames run after the close before the viewers are looked at, so that whatever follows
        // from the close has been done.
        g.frames(2);
        ASSERT_FALSE(g.game->isOverlaySceneLoaded(c.popup));
        // "advertPopup" gives true && !false, so the viewers stay off; "deletePhotoPopup" gives
        // true && !true, so they are on again. "languageSelection" did not hold them and gives
        // false.
        EXPECT_EQ(album->inputDisabled(), c.holds && !c.handsBack);
        EXPECT_EQ(deck->inputDisabled(), c.holds && !c.handsBack);
    }
}

TEST(FrontEndRules, AFacadeTimerFromAnOverlayLivesAsLongAsThePrimaryScene) {
    FrontEnd g(withPopups());
    g.enter("room1");
    g.game->loadFrontendScene("exitGamePopup", std::nullopt, true);
    g.frames(1);
    int fired = 0;
    // Started while the overlay is open, yet it belongs to room1. The 300 ms that follow the close
    // are enough for its 200 ms to run out.
    Callbacks::Scene_NewTimer(200, [&] { ++fired; });
    Callbacks::Game_CloseOverlayScene("exitGamePopup");
    g.ms(300);
    EXPECT_EQ(fired, 1) << "the overlay's close does not cancel it";
    Callbacks::Scene_NewTimer(200, [&] { ++fired; });
    // Entered before the new timer's 200 ms are over. The timer goes with room1, and the count
    // stays at the 1 from the first timer.
    g.enter("room2");
    g.ms(300);
    EXPECT_EQ(fired, 1) << "the primary scene's end does";
}

}  // namespace
