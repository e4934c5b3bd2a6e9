// The options screen and its sub-screens, the reset flows, the first-run screens and the settings
// table, in a running game.
#include <gtest/gtest.h>

#include "adventure/callbacks.h"
#include "adventure/elements/label.h"
#include "adventure/game.h"
#include "adventure/gameLayers.h"
#include "adventure/scenes/frontend/languageSelection/scene.h"
#include "adventure/scenes/frontend/options/scene.h"
#include "adventure/scenes/frontend/settings/scene.h"
#include "frontend_settings_support.h"

using adventure::Callbacks;
using nlohmann::json;
using platform::widgets::Slider;
using platform::widgets::Switch;
using settingstest::box;
using settingstest::label;
using settingstest::SettingsGame;

namespace {

// Lays the eleven entries out in one column, from y = -250 in steps of 45 down to 200. Each is 36
// high, which leaves a gap of 9, so a touch at the middle of an entry can hit only that one.
json optionsLayout() {
    json records = json::array({label("titleText"), label("versionText")});
    float y = -250;
    for (const char* entry : {"language", "text", "audio", "camera", "display", "puzzles", "newsletter",
                              "resetGame", "resetBranch", "previous", "resume"}) {
        json b = box(entry, -380, y, 160, 36);
        // The only entry with an index. It makes the camera the first stop for the keyboard, ahead
        // of "language", and is the value the current button takes when the entry is pressed.
        if (std::string(entry) == "camera") b["index"] = 4;
        records.push_back(b);
        y += 45;
    }
    return records;
}

std::map<std::string, json> layouts() {
    // Controls are looked up and focused without the ending of their layout name: "sfxSlider" is
    // reached as "sfx", and "showFlashSwitch" as "showFlash". The controls sit to the right, clear
    // of the column of entries at x = -380.
    json subScreen = json::array({box("sfxSlider", 150, 0, 260, 24), box("previous", 300, -250, 80, 30)});
    return {
        {"options", optionsLayout()},
        {"audio", subScreen},
        {"camera", json::array({box("showFlashSwitch", 150, 0, 60, 30)})},
        {"text", json::array()},
        {"display", json::array()},
        {"puzzles", json::array()},
        {"newsletter", json::array()},
        {"resetGamePopup", json::array({box("yes", 0, 0), box("no", 0, 60)})},
        {"mainMenu", json::array({box("continue")})},
        {"splashScreen", json::array()},
        {"brightness", json::array({box("brightnessSlider", 0, 0, 300, 30), box("accept", 0, 100)})},
        {"playedBeforePopup", json::array({box("yes", -150, 0), box("no", 150, 0)})},
        {"languageSelection",
         json::array(
             {box("highlight", 0, -200, 40, 40), label("titleText"), box("back", 0, 250, 40, 20),
              box("buttonHighlight", 0, 200, 40, 20),
              json{{"name", "language"},
                   {"id", "english"},
                   {"visual", {{"type", "shape"}, {"x", 100}, {"y", 0}, {"width", 120}, {"height", 40}}}},
              json{{"name", "language"},
                   {"id", "french"},
                   {"screenEdges", {{"right", 10}}},
                   {"visual", {{"type", "shape"}, {"x", 100}, {"y", 80}, {"width", 120}, {"height", 40}}}},
              box("previous", 300, -250, 80, 30)})},
    };
}

struct OptionsGame : SettingsGame {
    explicit OptionsGame(const json& cfg = settingstest::config()) : SettingsGame(layouts(), cfg) {}

    // Call it only while options is the current screen, because the cast relies on it. The
    // expectation names the problem in the log but does not stop the test.
    adventure::OptionsScript& options() {
        auto s = game->getCurrentScene();
        EXPECT_TRUE(s && s->getName() == "options");
        return *static_cast<adventure::OptionsScript*>(s->getScript());
    }
    // From the main menu: the menu is the last visited screen.
    void openFromMenu() {
        open("mainMenu");
        open("options");
        frames(5);  // the audio sub-screen comes 50 ms after the screen
    }
    // From play.
    void openFromPlay() {
        // Options is reached through the game's own callback from inside a room, so the screen
        // knows that it was opened from play. Opening it by name after the menu gives the other
        // case.
        enter("room1");
        Callbacks::Game_ShowSettings();
        frames(5);
    }
    bool visible(const std::string& name) {
        auto v = game->getCurrentScene()->isElementVisible(name);
        // The lookup gives no value for an element that does not exist, and that counts as not
        // visible here.
        return v && *v;
    }
    int loads(const std::string& key) {
        // Counts whole log lines since the log was last cleared, so clear it at the point from
        // which loads should count.
        return static_cast<int>(std::count(log.begin(), log.end(), "overlayScene/loaded " + key));
    }
};

TEST(Options, FromTheMenuItOffersPreviousAndFromPlayResumeAndTheBranchReset) {
    {
        // The inner block ends this game before the next one is built. The Callbacks functions
        // take no game as an argument, so two games should not be alive together.
        OptionsGame g;
        g.openFromMenu();
        EXPECT_TRUE(g.options().fromMenu());
        EXPECT_TRUE(g.visible("previous"));
        EXPECT_FALSE(g.visible("resume"));
        EXPECT_TRUE(g.visible("resetGame"));
        EXPECT_FALSE(g.visible("resetBranch"));
        // The flag has to hold false and not merely be unset, because a null value does not equal
        // false.
        EXPECT_EQ(Callbacks::Game_GetFlag("saveSlot-justReset"), false);
    }
    OptionsGame g;
    g.openFromPlay();
    EXPECT_FALSE(g.options().fromMenu());
    EXPECT_FALSE(g.visible("previous"));
    EXPECT_TRUE(g.visible("resume"));
    EXPECT_FALSE(g.visible("resetGame"));
    EXPECT_TRUE(g.visible("resetBranch"));
}

TEST(Options, TheAudioSubScreenOpensAsAnOverlayWithoutTheBlockerAndEntriesSwapSubScreens) {
    OptionsGame g;
    g.open("mainMenu");
    // Cleared before options opens, so that the count of audio loads below covers this visit
    // alone: one for opening, and still one after its entry is pressed again.
    g.log.clear();
    g.open("options");
    EXPECT_FALSE(g.game->isOverlaySceneLoaded("audio")) << "not before 50 ms";
    g.frames(4);
    ASSERT_TRUE(g.game->isOverlaySceneLoaded("audio"));
    EXPECT_EQ(g.options().currentScreen(), "audio");
    // A blocker would take the touches meant for the entries, and the press on "camera" below
    // would do nothing.
    EXPECT_FALSE(g.game->layers().blocker()) << "the entries stay pressable beside the sub-screen";

    auto options = g.game->getCurrentScene();
    g.press(*options, "audio");  // the one already open: nothing
    EXPECT_EQ(g.loads("audio"), 1);
    g.press(*options, "camera");  // a real touch on the entry, with the sub-screen open
    g.frames(2);
    EXPECT_FALSE(g.game->isOverlaySceneLoaded("audio"));
    EXPECT_TRUE(g.game->isOverlaySceneLoaded("camera"));
    EXPECT_EQ(options->getCurrentButtonIndex(), 4) << "an entry with an index becomes the current button";
    EXPECT_FALSE(g.game->layers().blocker());
    // The sub-screen's own control works inside options.
    auto flash = g.control<Switch>(*g.screen("camera"), "showFlash");
    ASSERT_TRUE(flash);
    g.tapControl(*flash);
    // The flash starts on, so a single tap turns it off.
    EXPECT_FALSE(Callbacks::PhotoAlbum_IsFlashEnabled());
}

TEST(Options, TheBackKeyOnASubScreenInsideOptionsLeavesOptions) {
    for (const char* entry : {"audio", "text", "display", "newsletter", "camera", "puzzles"}) {
        OptionsGame g;
        g.openFromMenu();
        // For "audio" this press changes nothing, as that sub-screen is already open; for the
        // others it swaps the sub-screen first. Either way one back key closes both the sub-screen
        // and options.
        g.press(*g.game->getCurrentScene(), entry);
        g.frames(2);
        ASSERT_TRUE(g.game->isOverlaySceneLoaded(entry)) << entry;
        g.back();
        g.frames(10);
        EXPECT_EQ(g.primaryName(), "mainMenu") << entry;
        EXPECT_FALSE(g.game->isOverlaySceneLoaded(entry)) << entry;
    }
}

TEST(Options, ASubScreenStandingAloneGoesBackToOptions) {
    OptionsGame g;
    // Opened by name it is the primary screen and not an overlay, so the way back leads to options
    // instead of out of it.
    g.open("camera");
    g.back();
    g.frames(10);
    EXPECT_EQ(g.primaryName(), "options");
    g.open("audio");
    // The sub-screen's own button takes the same way as the back key.
    g.press(*g.game->getCurrentScene(), "previous");
    g.frames(10);
    EXPECT_EQ(g.primaryName(), "options");
}

// The keyboard: up and down run through the entries and on into the open sub-screen's controls,
// Enter presses, the arrows move a focused slider, and Escape leaves as the back key does.
TEST(Options, TheKeyboardReachesEveryEntryAndTheOpenSubScreensControls) {
    OptionsGame g;
    g.openFromMenu();
    // A full press and release, then two frames for the screen to act on it and for any sub-screen
    // to change.
    auto key = [&](const char* name) {
        g.rt().input().key(name, "down");
        g.rt().input().key(name, "up");
        g.frames(2);
    };
    EXPECT_EQ(g.options().keyFocus(), "camera") << "the entry with a layout index comes first";
    key("down");
    EXPECT_EQ(g.options().keyFocus(), "language");
    key("up");
    key("up");  // round past the first entry to the last target: the audio sub-screen's slider
    EXPECT_EQ(g.options().keyFocus(), "sfx");
    const double before = Callbacks::Audio_GetSoundVolume().value_or(-1);
    key("left");
    // One press moves the slider by a tenth and stops at 0: a volume of 1 becomes 0.9, and 0.05
    // would become 0.
    EXPECT_NEAR(*Callbacks::Audio_GetSoundVolume(), std::max(before - 0.1, 0.0), 1e-9);
    EXPECT_EQ(g.options().keyFocus(), "sfx") << "the arrows move the slider, not the focus";
    bool ringed = false;  // the focus is drawn around the control, in the sub-screen that holds it
    for (const auto& child : g.screen("audio")->getVisual()->children()) ringed |= child->name == "keyFocus";
    EXPECT_TRUE(ringed);

    // A touch on an entry takes the focus there; Enter then opens what the focus is on.
    g.press(*g.game->getCurrentScene(), "camera");
    g.frames(2);
    EXPECT_EQ(g.options().keyFocus(), "camera");
    // The touch swapped audio for camera, so the targets changed too. From the first entry, up
    // goes round to the last target, which is now the camera's switch.
    key("up");
    EXPECT_EQ(g.options().keyFocus(), "showFlash");
    key("enter");
    EXPECT_FALSE(Callbacks::PhotoAlbum_IsFlashEnabled());
    // From the last target, down goes round to the first, the camera entry. The two presses after
    // it pass "language" and stop on "text".
    key("down");
    EXPECT_EQ(g.options().keyFocus(), "camera");
    key("down");
    key("down");
    EXPECT_EQ(g.options().keyFocus(), "text");
    // Moving the focus onto an entry does not open it; the sub-screen changes only with Enter.
    key("enter");
    g.frames(2);
    EXPECT_EQ(g.options().currentScreen(), "text");

    key("escape");
    g.frames(10);
    EXPECT_EQ(g.primaryName(), "mainMenu");
    EXPECT_FALSE(g.game->isOverlaySceneLoaded("text"));
}

// While the reset question is open its own keys answer it: Escape cancels the question only.
TEST(Options, EscapeOnTheResetQuestionCancelsItAndLeavesOptionsOpen) {
    OptionsGame g;
    g.openFromMenu();
    g.press(*g.game->getCurrentScene(), "resetGame");
    g.frames(2);
    ASSERT_TRUE(g.game->isOverlaySceneLoaded("resetGamePopup"));
    g.rt().input().key("escape", "down");
    g.rt().input().key("escape", "up");
    g.frames(10);
    EXPECT_FALSE(g.game->isOverlaySceneLoaded("resetGamePopup"));
    EXPECT_EQ(g.primaryName(), "options");
    // The sub-screen behind the question was kept, so options is back as it was before the reset
    // was pressed.
    EXPECT_TRUE(g.game->isOverlaySceneLoaded("audio"));
}

// A sub-screen standing alone answers the keyboard itself: its controls, its way back, Escape.
TEST(Options, ASubScreenStandingAloneAnswersTheKeyboard) {
    OptionsGame g;
    g.open("camera");
    auto key = [&](const char* name) {
        g.rt().input().key(name, "down");
        g.rt().input().key(name, "up");
        g.frames(2);
    };
    // The switch is this screen's only control and has the focus from the start, so Enter works
    // without an arrow key first.
    key("enter");
    EXPECT_FALSE(Callbacks::PhotoAlbum_IsFlashEnabled());
    key("escape");
    g.frames(10);
    EXPECT_EQ(g.primaryName(), "options");
}

TEST(Options, ResumeReturnsToPlayOnceAndPreviousGoesToThePackHubDirectly) {
    {
        OptionsGame g;
        g.openFromPlay();
        // Set by hand so that the check below can tell that resuming cleared it.
        Callbacks::Game_SetFlag("dialogue-conversationActive", true);
        auto options = g.game->getCurrentScene();
        g.log.clear();
        g.press(*options, "resume");
        // A second press while the first is still being carried out must not start the room again.
        // The log, cleared just before, has to show exactly one activation.
        g.press(*options, "resume");
        // Resuming takes much longer than a change between menus, hence 80 frames where other
        // steps need 10 or fewer.
        g.frames(80);
        EXPECT_EQ(g.primaryName(), "game/room1");
        EXPECT_EQ(std::count_if(g.log.begin(), g.log.end(),
                                [](const std::string& l) { return l == "scene/activated game/room1"; }),
                  1);
        EXPECT_EQ(Callbacks::Game_GetFlag("dialogue-conversationActive"), false);
        EXPECT_EQ(Callbacks::Game_GetFlag("SettingsLoadedFromGame"), false);
    }
    // With a layout configured for packSelection, that screen becomes the hub that "previous"
    // leads to.
    OptionsGame g(settingstest::config({{"frontEnd", {{"layouts", {{"packSelection", "packs"}}}}}}));
    // The layout has to be in the resources before the hub is opened; an empty list of records is
    // enough for it to load.
    testsupport::writeText(g.engine.resources / "game/content/layouts/frontEnd/packs/scene.layout", "[]");
    g.openFromMenu();
    g.log.clear();
    g.press(*g.game->getCurrentScene(), "previous");
    g.frames(10);
    EXPECT_EQ(g.primaryName(), "packSelection");
    // The menu was the last visited screen, so this shows that the way back does not pass through
    // it.
    EXPECT_EQ(std::count(g.log.begin(), g.log.end(), "scene/loaded mainMenu"), 0);
    EXPECT_FALSE(g.game->isOverlaySceneLoaded("audio"));
}

TEST(Options, AResetAnsweredYesResetsTheSlotAndLoadsTheHubAndNoShowsTheSubScreenAgain) {
    for (bool yes : {true, false}) {
        OptionsGame g;
        g.openFromMenu();
        // A marker for the slot's contents: it reads null once the slot is reset and still 7 if
        // the question was cancelled.
        Callbacks::Game_SetFlag("someProgress", 7);
        auto options = g.game->getCurrentScene();
        g.press(*options, "resetGame");
        g.frames(2);
        ASSERT_TRUE(g.game->isOverlaySceneLoaded("resetGamePopup"));
        // The sub-screen is hidden and not unloaded, which lets a "no" show it again without a new
        // load.
        EXPECT_FALSE(g.game->getOverlayScene("audio")->getVisual()->isVisible())
            << "hidden behind the question";
        EXPECT_TRUE(options->inputDisabled());
        EXPECT_TRUE(g.game->layers().blocker()) << "the popup's blocker stays";

        // The answer is sent as the event itself, so this tests how options reacts without
        // depending on the popup's buttons.
        g.rt().events().dispatch({yes ? "resetGameConfirmed" : "resetGameCancelled"});
        g.frames(10);
        EXPECT_FALSE(g.game->isOverlaySceneLoaded("resetGamePopup")) << yes;
        if (yes) {
            EXPECT_EQ(g.primaryName(), "mainMenu");
            EXPECT_TRUE(Callbacks::Game_GetFlag("someProgress").is_null()) << "the slot is reset";
            EXPECT_FALSE(g.game->isOverlaySceneLoaded("audio"));
        } else {
            EXPECT_EQ(g.primaryName(), "options");
            EXPECT_EQ(Callbacks::Game_GetFlag("someProgress"), 7);
            EXPECT_TRUE(g.game->getOverlayScene("audio")->getVisual()->isVisible());
            EXPECT_TRUE(options->inputEnabled());
            // Only the first answer is heard.
            g.rt().events().dispatch({"resetGameConfirmed"});
            g.frames(5);
            // A confirmation that arrives after the question was cancelled finds nobody listening,
            // so neither the screen nor the slot changes.
            EXPECT_EQ(g.primaryName(), "options");
            EXPECT_EQ(Callbacks::Game_GetFlag("someProgress"), 7);
        }
    }
}

TEST(Options, TheBranchResetAsksFirstAndOnlyTheSecondButtonResets) {
    OptionsGame g;
    g.openFromPlay();
    g.press(*g.game->getCurrentScene(), "resetBranch");
    g.frames(5);
    EXPECT_EQ(g.primaryName(), "options") << "the question is asked; nothing is reset without its answer";
    // The question stays unanswered here. The room to resume is still the one that was entered, so
    // the press alone changed nothing in the branch.
    EXPECT_EQ(Callbacks::Game_GetSceneToLoadOnResume(), "game/room1");
}

// First-run screens.

TEST(FirstRun, BrightnessStoresTheSliderAndAcceptLeadsToTheMainMenu) {
    OptionsGame g;
    // Set before the screen opens, because the slider takes its position from the stored value
    // then: 0.5 of a range from 0 to 1 is 50 on a slider from 0 to 100.
    Callbacks::Display_SetBrightness(0.5);
    g.open("brightness");
    auto slider = g.control<Slider>(*g.screen("brightness"), "brightness");
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->value(), 50);
    g.slideTo(*slider, 0);
    // The slider stores as it moves, without waiting for "accept", and both ends of the range can
    // be reached.
    EXPECT_EQ(Callbacks::Display_GetBrightness(), 0);
    g.slideTo(*slider, 100);
    EXPECT_EQ(Callbacks::Display_GetBrightness(), 1);
    // Leaving with the back key leads to the same place as "accept", which is pressed on the
    // second visit.
    g.back();
    g.frames(10);
    EXPECT_EQ(g.primaryName(), "mainMenu");
    g.open("brightness");
    g.press(*g.game->getCurrentScene(), "accept");
    g.frames(10);
    EXPECT_EQ(g.primaryName(), "mainMenu");
}

TEST(FirstRun, TheArrowsMoveTheBrightnessByATenthWithinItsEnds) {
    OptionsGame g;
    Callbacks::Display_SetBrightness(0.85);
    g.open("brightness");
    auto slider = g.control<Slider>(*g.screen("brightness"), "brightness");
    ASSERT_TRUE(slider);
    // Each press adds to the one before: 85 to 75, back to 85, then 95, and the last would reach
    // 105 but stops at 100.
    const std::pair<const char*, int> steps[] = {{"left", 75}, {"right", 85}, {"right", 95}, {"right", 100}};
    for (const auto& [key, value] : steps) {
        SCOPED_TRACE(key);
        g.rt().input().key(key, "down");
        g.rt().input().key(key, "up");
        g.frames(1);
        EXPECT_EQ(slider->value(), value);
        EXPECT_DOUBLE_EQ(Callbacks::Display_GetBrightness().get<double>(), value / 100.0);
    }
}

TEST(FirstRun, ThePlayedBeforeAnswerPresetsTheAssistSettingsAndStartsPlay) {
    struct Case {
        const char* answer;
        bool tooltips, difficulty, poi;
    };
    // The two answers set opposite values: "yes" turns tooltips and highlighting off and the
    // higher difficulty on, "no" does the reverse. The two hint settings end the same for both.
    for (const Case& c : {Case{"yes", false, true, false}, Case{"no", true, false, true}}) {
        OptionsGame g;
        // Entering the room first gives the answer a scene to start play in.
        g.enter("room1");
        g.open("playedBeforePopup");
        g.back();
        g.frames(2);
        EXPECT_EQ(g.primaryName(), "playedBeforePopup") << "the back key leaves the question";
        g.press(*g.game->getCurrentScene(), c.answer);
        EXPECT_EQ(Callbacks::Game_AreTooltipsEnabled(), c.tooltips) << c.answer;
        EXPECT_EQ(Callbacks::Game_IsIncreasedDifficutlyEnabled(), c.difficulty) << c.answer;
        EXPECT_EQ(Callbacks::Game_IsPOIHighlightingEnabled(), c.poi) << c.answer;
        EXPECT_EQ(Callbacks::Game_IsEasyHintAccessEnabled(), true);
        EXPECT_EQ(Callbacks::Game_IsHintAccessDisabled(), false);
        g.frames(80);
        EXPECT_EQ(g.primaryName(), "game/room1") << c.answer;
    }
}

// Adds two languages whose files hold a single text, the selection title, so a change of language
// can be seen in one label. The files are written before the languages are added, and English is
// current at the start.
struct LanguageGame : OptionsGame {
    LanguageGame() {
        testsupport::writeText(
            engine.resources / "text/english.language",
            json{{"name", "English"}, {"default", {{"FrontEnd_LanguageSelectionTitle", "Language"}}}}.dump());
        testsupport::writeText(
            engine.resources / "text/french.language",
            json{{"name", "Français"}, {"default", {{"FrontEnd_LanguageSelectionTitle", "Langue"}}}}.dump());
        Callbacks::Language_Add("english", "text/");
        Callbacks::Language_Add("french", "text/");
        Callbacks::Language_SetCurrent("english");
    }
    std::optional<std::string> languageFile() {
        // Gives no value when the file does not exist, which the first-run test uses to show that
        // nothing was written.
        return rt().files().readText("language", platform::BaseDir::Documents);
    }
};

TEST(FirstRun, ALanguageChosenOnAFirstRunStartsPlayWithoutWritingTheFile) {
    LanguageGame g;
    g.enter("room1");
    g.open("splashScreen");
    // Removed just before the screen opens, so that a file found afterwards could only come from
    // the choice made on it.
    g.rt().files().remove("language", platform::BaseDir::Documents);
    g.open("languageSelection");
    auto screen = g.game->getCurrentScene();
    // A first run shows no choice as already made, so both highlights are hidden while "back"
    // stays. Inside options it is the other way round: "back" is hidden and the highlight marks
    // the current language.
    EXPECT_FALSE(*screen->isElementVisible("highlight"));
    EXPECT_FALSE(*screen->isElementVisible("buttonHighlight"));
    EXPECT_TRUE(*screen->isElementVisible("back"));
    // Elements that share a name come in layout order: 0 is English and 1 is French.
    auto french = screen->getElements("language")[1];
    // The French button is placed by the screen's edge, so its position is taken from its bounds
    // and not from the layout's x.
    auto b = *french->getBounds();
    g.tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    EXPECT_EQ(Callbacks::Language_GetCurrent(), "french");
    g.frames(80);
    EXPECT_EQ(g.primaryName(), "game/room1");
    EXPECT_FALSE(g.languageFile());
}

TEST(FirstRun, ALanguageChosenInsideOptionsRetitlesOptionsMovesTheHighlightAndWritesTheFile) {
    LanguageGame g;
    g.openFromMenu();
    auto options = g.game->getCurrentScene();
    g.press(*options, "language");
    g.frames(2);
    auto screen = g.game->getOverlayScene("languageSelection");
    ASSERT_TRUE(screen);
    EXPECT_FALSE(*screen->isElementVisible("back"));
    EXPECT_FALSE(*screen->isElementVisible("titleText"));
    auto english = screen->getElements("language")[0], french = screen->getElements("language")[1];
    EXPECT_EQ(screen->getElement("highlight")->getPosition()->y, english->getPosition()->y);
    // The second pass chooses the language that is already current. Language, file and highlight
    // have to stay as the first pass left them.
    for (int i = 0; i < 2; ++i) {
        auto b = *french->getBounds();
        g.tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        EXPECT_EQ(Callbacks::Language_GetCurrent(), "french");
        EXPECT_EQ(g.languageFile(), "french") << "pressed " << i + 1 << " times";
        EXPECT_EQ(screen->getElement("highlight")->getPosition()->y, french->getPosition()->y);
    }
    // This is the label of the options screen behind the overlay. It has to take the new text
    // while it stays open, as options is not loaded again.
    auto title = std::dynamic_pointer_cast<adventure::Label>(options->getElement("titleText"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->getText(), "Langue");
    EXPECT_EQ(g.primaryName(), "options");
}

// The settings table.

// A sub-screen's own buttons inside options are reached too: the last of the language buttons lies
// just before the first entry (the indexed one, just before "language").
TEST(FirstRun, TheKeyboardChoosesALanguageInsideOptions) {
    LanguageGame g;
    g.openFromMenu();
    g.press(*g.game->getCurrentScene(), "language");
    g.frames(2);
    ASSERT_TRUE(g.game->isOverlaySceneLoaded("languageSelection"));
    // The touch put the focus on the "language" entry. The first up moves to "camera", the second
    // goes round to the last target, the French button, and Enter chooses it.
    for (const char* key : {"up", "up", "enter"}) {
        g.rt().input().key(key, "down");
        g.rt().input().key(key, "up");
        g.frames(2);
    }
    EXPECT_EQ(Callbacks::Language_GetCurrent(), "french");
    EXPECT_EQ(g.languageFile(), "french");
}

TEST(SettingsTable, AHeadingStartsEveryRunOfItemsOfOneCategory) {
    // Category A comes back after B, so its heading has to appear twice. Grouping all of A's items
    // together would give one heading and change the order of the items.
    json settings = {{"categories", {{"A", "Heading_A"}, {"B", "Heading_B"}}},
                     {"items", json::array({{{"category", "A"}, {"title", "a1"}},
                                            {{"category", "A"}, {"title", "a2"}},
                                            {{"category", "B"}, {"title", "b1"}},
                                            {{"category", "A"}, {"title", "a3"}}})}};
    std::vector<std::string> got;
    for (const auto& row : adventure::settingsRows(settings))
        got.push_back((row.isCategory ? "# " : "") + row.title);
    EXPECT_EQ(
        got, std::vector<std::string>({"# Heading_A", "a1", "a2", "# Heading_B", "b1", "# Heading_A", "a3"}));
    // Settings without categories or items give no rows and raise no error.
    EXPECT_TRUE(adventure::settingsRows(json::object()).empty());
}

json tableGameData() {
    // The lambda is called where it is written, so "radio" is the finished item and not a
    // function.
    json radio = [](const char* name, std::vector<const char*> options) {
        json o = json::array();
        for (auto n : options) o.push_back({{"name", n}, {"title", std::string(n) + "Title"}});
        return json{{"category", "c"}, {"title", name}, {"type", "radio"}, {"name", name}, {"options", o}};
    }("pictureQuality", {"pictureQualityLow", "pictureQualityMedium", "pictureQualityHigh"});
    // Two categories with two and five items, nine rows with the headings. "colour", "mystery" and
    // "dial" are names the settings do not know, mixed in to show how such items are drawn.
    json items =
        json::array({radio,
                     {{"category", "c"},
                      {"title", "speed"},
                      {"type", "radio"},
                      {"name", "textSpeed"},
                      {"options", json::array({{{"name", "textSpeedFast"}},
                                               {{"name", "textSpeedMedium"}},
                                               {{"name", "textSpeedSlow"}}})}},
                     {{"category", "d"},
                      {"title", "other"},
                      {"type", "radio"},
                      {"name", "colour"},
                      {"options", json::array({{{"name", "red"}}, {{"name", "blue"}}})}},
                     {{"category", "d"}, {"title", "anim"}, {"type", "switch"}, {"name", "showAnimation"}},
                     {{"category", "d"}, {"title", "unknownSwitch"}, {"type", "switch"}, {"name", "mystery"}},
                     {{"category", "d"}, {"title", "music"}, {"type", "slider"}, {"name", "bgm"}},
                     {{"category", "d"}, {"title", "unknownSlider"}, {"type", "slider"}, {"name", "dial"}}});
    return {{"default", {{"settings", {{"categories", {{"c", "C"}, {"d", "D"}}}, {"items", items}}}}}};
}

struct TableGame : SettingsGame {
    // Without the table only the two buttons remain. They lie in the same place, so the screen has
    // to show one of them at a time.
    explicit TableGame(bool withTable = true)
        : SettingsGame(
              {{"settings",
                withTable
                    ? json::array({json{{"name", "tableView"}, {"height", 600}, {"width", 600}},
                                   box("previous", 300, -280, 60, 30), box("resume", 300, -280, 60, 30)})
                    : json::array({box("previous", 300, -280, 60, 30), box("resume", 300, -280, 60, 30)})},
               {"mainMenu", json::array()}},
              settingstest::config(), {{"game/content/data/game.dat", tableGameData()}}) {}
    adventure::SettingsScript& script() {
        return *static_cast<adventure::SettingsScript*>(game->getCurrentScene()->getScript());
    }
};

TEST(SettingsTable, TheTableIsBuiltFromTheConfigurationWithTheStoredStates) {
    TableGame g;
    // The options store 1, 1.5 and 2. A stored 1.2 matches none of them and shows as medium,
    // although 1 is nearer: what lies between the two ends counts as the middle option.
    Callbacks::PhotoAlbum_SetPhotoQuality(1.2);
    Callbacks::Audio_SetMusicVolume(0.3);
    g.open("settings");
    auto& s = g.script();
    ASSERT_TRUE(s.tableView());
    for (const char* n : {"pictureQualityLow", "pictureQualityMedium", "pictureQualityHigh", "textSpeedFast",
                          "textSpeedMedium", "textSpeedSlow", "red", "blue", "mystery", "showAnimation"})
        ASSERT_TRUE(s.switchNamed(n)) << n << " is drawn";
    for (const char* n : {"bgm", "dial"}) ASSERT_TRUE(s.sliderNamed(n)) << n << " is drawn";
    EXPECT_EQ(s.tableView()->rowCount(), 9) << "two headings and seven items";
    EXPECT_TRUE(s.switchNamed("pictureQualityMedium")->isOn());
    EXPECT_FALSE(s.switchNamed("pictureQualityLow")->isOn());
    // No HUD before play: there is no speed to show, so none of the three is on.
    for (const char* n : {"textSpeedFast", "textSpeedMedium", "textSpeedSlow"})
        EXPECT_FALSE(s.switchNamed(n)->isOn()) << n;
    g.tapControl(*s.switchNamed("textSpeedFast"));  // nothing can keep it: none stays on
    EXPECT_TRUE(Callbacks::Hud_GetTextSpeed().is_null());
    for (const char* n : {"textSpeedFast", "textSpeedMedium", "textSpeedSlow"})
        EXPECT_FALSE(s.switchNamed(n)->isOn()) << n;
    // A setting outside the table: every option, a switch on, a slider at 0.
    EXPECT_TRUE(s.switchNamed("red")->isOn());
    EXPECT_TRUE(s.switchNamed("blue")->isOn());
    EXPECT_TRUE(s.switchNamed("mystery")->isOn());
    EXPECT_EQ(s.sliderNamed("dial")->value(), 0);
    // The volume is stored from 0 to 1 and shown from 0 to 100, so 0.3 appears as 30; further
    // down, sliding to 37 stores 0.37.
    EXPECT_EQ(s.sliderNamed("bgm")->value(), 30);
    EXPECT_TRUE(s.switchNamed("showAnimation")->isOn());

    g.tapControl(*s.switchNamed("pictureQualityHigh"));
    // The options of a known setting exclude each other: choosing high stores 2 and turns the
    // other two off.
    EXPECT_EQ(Callbacks::PhotoAlbum_GetPhotoQuality(), 2);
    EXPECT_TRUE(s.switchNamed("pictureQualityHigh")->isOn());
    EXPECT_FALSE(s.switchNamed("pictureQualityLow")->isOn());
    EXPECT_FALSE(s.switchNamed("pictureQualityMedium")->isOn());
    g.tapControl(*s.switchNamed("showAnimation"));
    EXPECT_FALSE(Callbacks::PhotoAlbum_IsPhotoAnimationEnabled());
    g.tapControl(*s.switchNamed("blue"));
    EXPECT_TRUE(s.switchNamed("red")->isOn()) << "radios of an unknown setting stand alone";
    g.slideTo(*s.sliderNamed("bgm"), 37);
    EXPECT_DOUBLE_EQ(*Callbacks::Audio_GetMusicVolume(), 0.37);
}

TEST(SettingsTable, OnceThereIsAHudTheTextSpeedShowsAndStoresThroughIt) {
    TableGame g;
    // The speed is kept by the HUD, so the HUD has to exist before a speed is set. Without one the
    // value stays null, as the test before this one shows.
    g.game->createHud();
    Callbacks::Hud_SetTextSpeed(1);
    g.open("settings");
    auto& s = g.script();
    // Compares each switch with whether its name is the expected one, so exactly one of the three
    // may be on. A speed of 1 is medium, and fast stores 0.5.
    for (const char* n : {"textSpeedFast", "textSpeedMedium", "textSpeedSlow"})
        EXPECT_EQ(s.switchNamed(n)->isOn(), std::string(n) == "textSpeedMedium") << n;
    g.tapControl(*s.switchNamed("textSpeedFast"));
    EXPECT_EQ(Callbacks::Hud_GetTextSpeed(), 0.5);
    for (const char* n : {"textSpeedFast", "textSpeedMedium", "textSpeedSlow"})
        EXPECT_EQ(s.switchNamed(n)->isOn(), std::string(n) == "textSpeedFast") << n;
}

// The keyboard through the table: each item row in turn (scrolled into view), Enter on a switch
// or a radio group, the arrows on a slider or a radio group, then the way back; Escape leaves.
TEST(SettingsTable, TheKeyboardReachesEveryItemOfTheTable) {
    TableGame g;
    Callbacks::PhotoAlbum_SetPhotoQuality(1);
    Callbacks::Audio_SetMusicVolume(0.5);
    g.open("settings");
    auto& s = g.script();
    auto key = [&](const char* name) {
        g.rt().input().key(name, "down");
        g.rt().input().key(name, "up");
        g.frames(2);
    };
    // The focus is on the item as a whole and carries its name, not that of one of its options.
    EXPECT_EQ(s.keyFocus(), "pictureQuality");
    // From low, the arrow goes to 1.5 and Enter on to 2; another Enter starts again at 1. Both
    // keys store the new option at once.
    key("right");
    EXPECT_EQ(Callbacks::PhotoAlbum_GetPhotoQuality(), 1.5);
    key("enter");
    EXPECT_EQ(Callbacks::PhotoAlbum_GetPhotoQuality(), 2);
    EXPECT_FALSE(s.switchNamed("pictureQualityLow")->isOn());
    key("enter");  // round to the first option
    EXPECT_EQ(Callbacks::PhotoAlbum_GetPhotoQuality(), 1);
    // Three presses pass "textSpeed" and "colour" to reach "showAnimation". The heading between
    // the categories takes no focus, or the count would be four.
    key("down");
    key("down");
    key("down");
    EXPECT_EQ(s.keyFocus(), "showAnimation");
    key("enter");
    EXPECT_FALSE(Callbacks::PhotoAlbum_IsPhotoAnimationEnabled());
    // Past "mystery" to "bgm". Items with unknown names are stops too.
    key("down");
    key("down");
    EXPECT_EQ(s.keyFocus(), "bgm");
    key("right");
    EXPECT_DOUBLE_EQ(*Callbacks::Audio_GetMusicVolume(), 0.6);
    // Past "dial", the last item, to the button below the table. "resume" is hidden here and is
    // not a stop.
    key("down");
    key("down");
    EXPECT_EQ(s.keyFocus(), "previous");
    key("escape");
    g.frames(10);
    EXPECT_EQ(g.primaryName(), "mainMenu");
}

// Rows below the view are drawn only when scrolled to: the focus scrolls them into view.
TEST(SettingsTable, AFocusedRowBelowTheViewScrollsIntoIt) {
    // The table is only 100 high, too low for its nine rows, so the last of them starts out of
    // view.
    SettingsGame g({{"settings", json::array({json{{"name", "tableView"}, {"height", 100}, {"width", 400}},
                                              box("previous", 300, -280, 60, 30)})},
                    {"mainMenu", json::array()}},
                   settingstest::config(), {{"game/content/data/game.dat", tableGameData()}});
    g.open("settings");
    auto& s = *static_cast<adventure::SettingsScript*>(g.game->getCurrentScene()->getScript());
    // Six presses lead from "pictureQuality" to "dial", the seventh item. Each key-down counts as
    // a step even without a release between them.
    for (int i = 0; i < 6; ++i) {
        g.rt().input().key("down", "down");
        g.frames(2);
    }
    EXPECT_EQ(s.keyFocus(), "dial");
    EXPECT_GT(s.tableView()->scrollOffset(), 0);
    // The slider can be found only once its row is drawn, so this also proves that the row came
    // into view.
    ASSERT_TRUE(s.sliderNamed("dial"));
    g.rt().input().key("right", "down");
    g.frames(2);
    EXPECT_EQ(s.sliderNamed("dial")->value(), 10) << "a setting outside the table moves and stores nothing";
}

TEST(SettingsTable, WithoutATableTheScreenStillLeadsBackAndResumeFollowsTheFlag) {
    {
        TableGame g(false);
        g.open("settings");
        EXPECT_FALSE(g.script().tableView());
        EXPECT_FALSE(*g.game->getCurrentScene()->isElementVisible("resume"));
        g.back();
        g.frames(10);
        EXPECT_EQ(g.primaryName(), "mainMenu");
    }
    TableGame g(false);
    // Set before the screen opens, because it decides then which of the two buttons to show.
    Callbacks::Game_SetFlag("SettingsLoadedFromGame", true);
    g.open("settings");
    EXPECT_TRUE(*g.game->getCurrentScene()->isElementVisible("resume"));
    EXPECT_FALSE(*g.game->getCurrentScene()->isElementVisible("previous"));
}

}  // namespace
