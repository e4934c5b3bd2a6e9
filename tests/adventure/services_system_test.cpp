// The system services through the facade on a headless game: platform queries, store links,
// alerts answered by taps and keys, popups, small files, screenshots, leaving the game, the cursor
// and the clipboard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/cursor/core.h"
#include "adventure/managers/system/core.h"
#include "adventure/managers/system/storeLinks.h"
#include "core_support.h"
#include "platform/display/display.h"
#include "platform/display/text.h"
#include "platform/image/image_decoder.h"
#include "platform/widgets/dialog_queue.h"

using adventure::Callbacks;
using adventure::Game;
using coretest::GameWorld;
using coretest::writeText;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The smallest game data the tests run on: a "default" section holding a name. That name is what
// System_GetAppName answers and what an alert without a title of its own shows, so the checks for
// "Lantern Hill" depend on it.
const json kGameData = {{"default", {{"name", "Lantern Hill"}}}};

// Adds shortcuts to the system service and its dialogs. Starting is a separate step, begin(),
// which leaves a test room to write files such as a language or a cursor sheet into the world's
// folders before the game starts.
struct SystemWorld : GameWorld {
    // Data handed in replaces kGameData whole and is not merged with it, so a test with its own
    // record has to give a "name" again if it wants one.
    explicit SystemWorld(const json& config = json::object(), const json& data = kGameData)
        : GameWorld(config, data) {}
    SystemWorld& begin() {
        start(coretest::withoutScenes());
        return *this;
    }
    // Looks the manager up anew on each call and dereferences the game, so it must not be used
    // after a test has called game.reset().
    adventure::System& system() { return *game->getManager<adventure::System>("system"); }
    platform::widgets::DialogQueue& dialogs() { return system().dialogs(); }
    // Null while no dialog is open. tapButton and dialogTexts both test for that before they use
    // the frame.
    const platform::widgets::DialogFrame* front() { return dialogs().front(); }
    // Past the first moments after a dialog opens, in which it ignores touches.
    void pastGuard() { frames(static_cast<int>(platform::widgets::DialogFrame::kPressGuardMs / 16.0) + 2); }
    // Taps the middle of a button of the front dialog. Buttons count from 1, like the "index" of
    // an answer. Call pastGuard() first, or the dialog ignores the touch. No step follows the
    // release, so the caller must run frames before it looks for the answer.
    void tapButton(int index) {
        // A failed ASSERT here leaves this helper only: the test that called it runs on and
        // reports its own missing answer as well.
        ASSERT_NE(front(), nullptr);
        // The centre is taken from the bounds at the time of the tap. A button from x 100 to 180,
        // for example, is touched at 140.
        platform::Rect r = front()->buttonBounds(index);
        float x = (r.xMin + r.xMax) / 2, y = (r.yMin + r.yMax) / 2;
        rt().input().touch("began", 0, x, y);
        // One step between press and release lets the game see the finger down in one frame and
        // the release after it.
        rt().step();
        rt().input().touch("ended", 0, x, y);
    }
    // Works like tapButton: one step while the key is down, none after it is let go. A test runs
    // frames afterwards to receive the answer.
    void pressKey(const std::string& name) {
        rt().input().key(name, "down");
        rt().step();
        rt().input().key(name, "up");
    }
    // Every text the front dialog shows, top to bottom.
    std::vector<std::string> dialogTexts() {
        // Stays empty when no dialog is open or the dialog has no panel, so a contains() check on
        // it fails plainly instead of reading through a null pointer.
        std::vector<std::string> out;
        if (!front() || !front()->panel()) return out;
        collect(*front()->panel(), out);
        return out;
    }
    // Walks the tree depth first: a group's texts are added at the place the group has among its
    // siblings. Objects of other kinds are passed over. The casts rest on kind() having been
    // tested just before.
    static void collect(const platform::Group& group, std::vector<std::string>& out) {
        for (const auto& child : group.children()) {
            if (child->kind() == platform::ObjectKind::Text) {
                out.push_back(static_cast<const platform::TextObject&>(*child).text());
            } else if (child->kind() == platform::ObjectKind::Group) {
                collect(static_cast<const platform::Group&>(*child), out);
            }
        }
    }
};

// Compares whole texts, not parts of them: looking for "Quit" among {"Quit?"} finds nothing.
bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Each row gives the platform, whether it is a desktop, the store, the configured ids and the
// expected link. A desktop build goes to the site for the Windows store and to the store page
// otherwise; the other rows build a link from an id or fall back to the site.
TEST(SystemStoreLinks, EachPlatformAndStoreLinksToItsPageOrTheMakersSite) {
    using adventure::storeLinks::appStoreLink;
    const std::string site = adventure::storeLinks::kMakerWebSite;
    const std::string storePage = adventure::storeLinks::kMakerStorePage;
    // Holds both an "ios" and an "apple" id, so the iOS row proves which one wins: 111 is
    // expected, not 222. The next row, with "apple" alone, shows that 222 is then used, and that
    // an id may be a number.
    const json ids = {{"ios", "111"}, {"apple", "222"}, {"google", "com.maker.lantern"}, {"amazon", "B00X"}};
    struct Case {
        const char* platform;
        bool desktop;
        const char* store;
        json appIds;
        std::string link;
    };
    // Rows that expect the site cover a missing id, an empty one, an id meant for another
    // platform, and stores or platforms without a link of their own. In the last rows the reserved
    // characters are percent-encoded: "x?y z" becomes "x%3Fy%20z".
    const std::vector<Case> cases = {
        {"win32", true, "windows", ids, site},
        {"linux", true, "windows", ids, site},
        {"macos", true, "apple", ids, storePage},
        {"linux", true, "none", ids, storePage},
        {"ios", false, "apple", ids, "https://apps.apple.com/app/id111"},
        {"ios", false, "apple", {{"apple", 222}}, "https://apps.apple.com/app/id222"},
        {"ios", false, "apple", json::object(), site},
        {"android", false, "google", ids, "https://play.google.com/store/apps/details?id=com.maker.lantern"},
        {"android", false, "google", {{"ios", "111"}}, site},
        {"android", false, "amazon", ids, "https://www.amazon.co.uk/dp/B00X"},
        {"android", false, "amazon", {{"amazon", ""}}, site},
        {"android", false, "nook", ids, site},
        {"tvos", false, "apple", ids, site},
        {"html5", false, "none", ids, site},
        // An id from data stays one query value or path segment.
        {"android",
         false,
         "google",
         {{"google", "a&b=c/../x#y"}},
         "https://play.google.com/store/apps/details?id=a%26b%3Dc%2F..%2Fx%23y"},
        {"android", false, "amazon", {{"amazon", "x?y z"}}, "https://www.amazon.co.uk/dp/x%3Fy%20z"},
    };
    for (const auto& c : cases) {
        // Names the row in a failure, as in: android amazon {"amazon":""}. Without it a failed
        // comparison inside the loop would not tell which case it came from.
        SCOPED_TRACE(std::string(c.platform) + " " + c.store + " " + c.appIds.dump());
        EXPECT_EQ(appStoreLink(c.platform, c.desktop, c.store, c.appIds), c.link);
    }
}

TEST(SystemQueries, TheLinuxDesktopAnswersAsADesktopOfItsOwn) {
    // The target store is "apple" although the tests run on Linux. This separates what is answered
    // from the build's configuration (store, version) from what is answered from the platform.
    SystemWorld w(
        json{{"build", {{"version", "1.4"}, {"targetAppStore", "apple"}, {"appIDs", {{"apple", "9"}}}}}});
    w.begin();
    EXPECT_EQ(Callbacks::System_GetPlatform(), json("linux"));
    EXPECT_EQ(Callbacks::System_GetPlatformName(), json("Linux"));
    EXPECT_EQ(Callbacks::System_GetEnvironment(), json("device"));
    EXPECT_EQ(Callbacks::System_IsSimulator(), json(false));
    EXPECT_EQ(Callbacks::System_IsDesktop(), json(true));
    // The callbacks are listed by address, which works because they share one signature. Each must
    // answer false itself, not null, which is the answer when there is no game.
    for (auto query :
         {&Callbacks::System_IsWindows, &Callbacks::System_IsOSX, &Callbacks::System_IsIOS,
          &Callbacks::System_IsAndroid, &Callbacks::System_IsAppleTV, &Callbacks::System_IsWeb}) {
        EXPECT_EQ(query(), json(false));
    }
    EXPECT_EQ(Callbacks::System_GetAppStore(), json("apple"));
    EXPECT_EQ(Callbacks::System_IsMacAppStore(), json(false)) << "an apple build that is not on macOS";
    EXPECT_EQ(Callbacks::System_GetAppName(), json("Lantern Hill"));
    EXPECT_EQ(Callbacks::System_GetVersionString(), json("1.4"));
    EXPECT_EQ(Callbacks::System_ShadersSupported(), json(true));
    EXPECT_EQ(Callbacks::System_GetInfo("platform"), json("linux"));
    EXPECT_EQ(Callbacks::System_GetInfo("appVersionString"), json("1.4"));
    // Checks the type alone, because the model's text is not fixed by the test. An unknown key, on
    // the next line, gives null and not an empty string.
    EXPECT_TRUE(Callbacks::System_GetInfo("model").is_string());
    EXPECT_TRUE(Callbacks::System_GetInfo("no such key").is_null());
    // A desktop build for a store other than Windows' links to the maker's store page.
    EXPECT_EQ(Callbacks::System_GetAppStoreLink(), json(adventure::storeLinks::kMakerStorePage));
    // Switching the simulator flag must show in both queries, which answered "device" and false
    // above.
    w.system().setSimulator(true);
    EXPECT_EQ(Callbacks::System_GetEnvironment(), json("simulator"));
    EXPECT_EQ(Callbacks::System_IsSimulator(), json(true));

    // From here on the world has no game, so w.system() may no longer be called. The callbacks are
    // still callable and answer null, which a caller can tell from false.
    w.game.reset();
    EXPECT_TRUE(Callbacks::System_IsDesktop().is_null()) << "no game, no answer";
}

TEST(SystemQueries, WithoutATargetStoreTheBuildLinksToTheMakersStorePage) {
    SystemWorld w;
    w.begin();
    // The configuration is an empty object here, so "none" is the answer for a build that names no
    // store. The link is then the one a Linux desktop gets in the table of store links.
    EXPECT_EQ(Callbacks::System_GetAppStore(), json("none"));
    EXPECT_EQ(Callbacks::System_GetAppStoreLink(), json(adventure::storeLinks::kMakerStorePage));
    Callbacks::System_Vibrate();  // a desktop has nothing to shake; it must simply return
}

// Two alerts are shown one after the other. The first is answered by a tap and the second by a
// key, and both report to the same listener, which notes the frame number along with each answer.
TEST(SystemAlerts, AnAlertAnswersThroughTheFacadeOnALaterFrame) {
    SystemWorld w;
    w.begin();
    std::vector<json> answers;
    std::vector<uint64_t> answeredOn;
    auto listener = [&](const json& a) {
        answers.push_back(a);
        answeredOn.push_back(w.rt().clock().frame());
    };
    // The empty title stands for "none given", and the dialog then shows the game's name. The
    // listener is the last argument and receives an object with "action" and "index".
    json id = Callbacks::System_ShowAlert({}, "Leave the house?", json::array({"No", "Yes"}), listener);
    EXPECT_TRUE(id.is_number());
    w.frames(1);
    auto texts = w.dialogTexts();
    EXPECT_TRUE(contains(texts, "Lantern Hill")) << "no title: the game's name";
    EXPECT_TRUE(contains(texts, "Leave the house?"));
    w.pastGuard();
    w.tapButton(2);
    // Read after the release was sent but before another step. An answer given on this very frame
    // would fail the EXPECT_GT below, so the callback must come from a later one.
    uint64_t pressedOn = w.rt().clock().frame();
    EXPECT_TRUE(answers.empty()) << "never from inside the press";
    w.frames(3);
    ASSERT_EQ(answers.size(), 1u);
    // The index counts from 1 in the order of the labels: "Yes" is the second of {"No", "Yes"},
    // hence 2.
    EXPECT_EQ(answers[0], json({{"action", "clicked"}, {"index", 2}}));
    EXPECT_GT(answeredOn[0], pressedOn);

    // A second alert takes its turn and answers to Enter with its last button; a title that is no
    // language key is shown as it is.
    Callbacks::System_ShowAlert("Plain title", {}, json::array({"A", "B", "C"}), listener);
    w.frames(1);
    EXPECT_TRUE(contains(w.dialogTexts(), "Plain title"));
    w.pastGuard();
    // No button is named here. With the labels A, B and C the last one is the third, so Enter has
    // to report index 3.
    w.pressKey("enter");
    w.frames(3);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], json({{"action", "clicked"}, {"index", 3}}));
    EXPECT_EQ(w.dialogs().size(), 0u);
}

// The title and the button label are keys of the current language and appear translated. The
// message is no key of it and appears unchanged, so the same path serves both kinds of text.
TEST(SystemAlerts, TitleMessageAndLabelsPassThroughTheLanguage) {
    SystemWorld w;
    writeText(w.engine.resources / "text/english.language",
              json({{"name", "English"}, {"default", {{"Quit_Title", "Quit?"}, {"Quit_Yes", "Yes, quit"}}}})
                  .dump());
    // The language file has to be in place before Language_Add reads it from the "text/" folder.
    // The language must then be made current before the alert is shown.
    w.begin();
    Callbacks::Language_Add("english", "text/");
    Callbacks::Language_SetCurrent("english");
    Callbacks::System_ShowAlert("Quit_Title", "Unsaved play is lost", json::array({"Quit_Yes"}));
    w.frames(1);
    auto texts = w.dialogTexts();
    EXPECT_TRUE(contains(texts, "Quit?"));
    EXPECT_TRUE(contains(texts, "Unsaved play is lost"));
    EXPECT_TRUE(contains(texts, "Yes, quit"));
}

TEST(SystemPopups, AvailabilityAndWhatEachShareShows) {
    SystemWorld w(json{{"build", {{"targetAppStore", "windows"}}}});
    w.begin();
    struct Case {
        const char* kind;
        json service;
        bool can;
    };
    // Covers a kind on its own as well as a kind with a service. "social" is available without a
    // service and with two known ones, but not with "myspace". "camera" is not available on the
    // desktop.
    for (const auto& c : std::vector<Case>{{"mail", {}, true},
                                           {"social", {}, true},
                                           {"social", "twitter", true},
                                           {"social", "facebook", true},
                                           {"social", "myspace", false},
                                           {"twitter", {}, true},
                                           {"rateApp", {}, true},
                                           {"appStore", {}, true},
                                           {"camera", {}, false}}) {
        EXPECT_EQ(Callbacks::System_CanShowPopup(c.kind, c.service), json(c.can))
            << c.kind << " " << c.service;
    }

    std::vector<json> results;
    Callbacks::System_SendTweet("Look at this", {}, "https://example.com/x",
                                [&](const json& r) { results.push_back(r); });
    w.frames(1);
    EXPECT_TRUE(contains(w.dialogTexts(), "Look at this"));
    w.pastGuard();
    // Cancelling still calls the listener: the result holds success false, the action "cancelled"
    // and a message that names the service.
    w.tapButton(1);  // Cancel
    w.frames(3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["success"], json(false));
    EXPECT_EQ(results[0]["action"], json("cancelled"));
    EXPECT_EQ(results[0]["message"], json("Sharing_PhotoNotShared_Twitter_Cancelled"));

    // Neither share is given a listener and neither is answered. The queue's size counts the
    // dialog in front together with the one waiting behind it, so 2 means that nothing was
    // dropped.
    Callbacks::System_PostFacebookStatus("On the wall");
    Callbacks::System_ShareOnAndroid("Anywhere");
    EXPECT_EQ(w.dialogs().size(), 2u) << "both shares wait their turn";

    // A desktop has no rating sheet: nothing opens; the store popup opens the store page.
    auto before = w.rt().system().lastOpenedUrl();
    Callbacks::System_RequestAppRating();
    EXPECT_EQ(w.rt().system().lastOpenedUrl(), before);
    Callbacks::System_RequestAppStore();
    // The target store is "windows", whose link is the maker's site. With no target store the same
    // desktop would get the store page instead.
    EXPECT_EQ(w.rt().system().lastOpenedUrl(),
              std::optional<std::string>(adventure::storeLinks::kMakerWebSite));
}

TEST(SystemPopups, ASentMailIsWrittenForTheMailProgramAndReportsSuccess) {
    SystemWorld w;
    w.begin();
    std::vector<json> results;
    // The argument true marks the body as HTML, and the test finds it again as "text/html" in the
    // written mail. The callback is the last argument.
    Callbacks::System_SendEmail("friend@example.org", "A photo", "<b>Hello</b>", true, {},
                                [&](const json& r) { results.push_back(r); });
    w.frames(1);
    w.pastGuard();
    w.tapButton(2);  // Send
    w.frames(3);

    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["success"], json(true));
    EXPECT_FALSE(results[0].contains("message"));
    // Asserted before files[0] is read, so that a missing file ends the test here and is not
    // followed by a read past the list.
    ASSERT_EQ(results[0]["files"].size(), 1u);
    std::string mail = coretest::readText(results[0]["files"][0].get<std::string>());
    EXPECT_NE(mail.find("friend@example.org"), std::string::npos);
    EXPECT_NE(mail.find("text/html"), std::string::npos) << "the html switch reaches the composer";
    // The mail goes to a folder below the pictures, not to the game's documents. The test finds it
    // through the path reported in the result.
    EXPECT_EQ(fs::path(results[0]["files"][0].get<std::string>()).parent_path(),
              w.engine.pictures / "adventure" / "Shared");
}

TEST(SystemLinks, OtherGamesAndTheNewsletterOpenOnlyWhenConfigured) {
    {
        // The inner braces end this world before the second one is built. The last check of the
        // test needs a world that has opened no address yet, which is what nullopt stands for.
        SystemWorld w({{"build", {{"targetAppStore", "windows"}}}},
                      {{"default",
                        {{"name", "N"},
                         {"otherGameLinks", {{"windows", "https://example.com/more"}}},
                         {"newsletter", "https://example.com/news"}}}});
        w.begin();
        Callbacks::System_ShowOtherGames();
        EXPECT_EQ(w.rt().system().lastOpenedUrl(), std::optional<std::string>("https://example.com/more"));
        Callbacks::System_ShowNewsletter();
        EXPECT_EQ(w.rt().system().lastOpenedUrl(), std::optional<std::string>("https://example.com/news"));
        // An address of a scheme such as "myapp" is refused, and the refusal is told by the return
        // value false.
        EXPECT_EQ(Callbacks::System_OpenUrl("myapp://x"), json(false));
    }
    // The links name "windows" while the build targets "google", and there is no "newsletter".
    // Nothing may open: a link for another store is no substitute.
    SystemWorld w({{"build", {{"targetAppStore", "google"}}}},
                  {{"default", {{"otherGameLinks", {{"windows", "https://example.com/more"}}}}}});
    w.begin();
    Callbacks::System_ShowOtherGames();
    Callbacks::System_ShowNewsletter();
    EXPECT_EQ(w.rt().system().lastOpenedUrl(), std::nullopt);
}

TEST(SystemFiles, WritesTakePlainNamesOnlyAndReplaceTheFileWhole) {
    SystemWorld w;
    w.begin();
    struct Refused {
        std::string name;
        json directory;
    };
    // Names that contain a separator of either kind, the two dot names and the empty name are
    // refused whatever they would point to. A plain name is also refused when the directory is the
    // resources or an unknown one. The name with a null byte is built with its length, since a
    // bare literal would end at "x" and be a valid name.
    const std::vector<Refused> refused = {
        {"", {}},
        {".", {}},
        {"..", {}},
        {"a/b", {}},
        {"../x", {}},
        {"a\\b", {}},
        {std::string("x\0y", 3), {}},
        {"ok", "resource"},
        {"ok", "nowhere"},
        {"/etc/passwd", {}},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE("\"" + r.name + "\" in " + r.directory.dump());
        EXPECT_EQ(Callbacks::System_WriteFile(r.name, "x", r.directory), json(false));
    }
    // Writing "a/b" would have needed a folder "a", so its absence shows that no folder was
    // created on the way to the refusal.
    EXPECT_FALSE(fs::exists(w.docs() / "a")) << "nothing was written for a refused name";

    EXPECT_EQ(Callbacks::System_WriteFile("notes.txt", "first version, long"), json(true));
    // A second name for the first file: a write in place would change what it reads too, while a
    // new file renamed over the old one leaves it the old text.
    fs::create_hard_link(w.docs() / "notes.txt", w.docs() / "old-notes");
    EXPECT_EQ(Callbacks::System_WriteFile("notes.txt", "second"), json(true));
    EXPECT_EQ(coretest::readText(w.docs() / "notes.txt"), "second");
    EXPECT_EQ(coretest::readText(w.docs() / "old-notes"), "first version, long");
    EXPECT_EQ(Callbacks::System_ReadFile("notes.txt"), json("second"));
    // Without contents the file is created empty. Reading it gives "", while a missing file gives
    // null further down, so the two can be told apart.
    EXPECT_EQ(Callbacks::System_WriteFile("empty.txt"), json(true));
    EXPECT_EQ(Callbacks::System_ReadFile("empty.txt", "documents"), json(""));
    // A number is written as its text: 42 goes in and the string "42" comes back. The file is in
    // the temporary folder, apart from the documents.
    EXPECT_EQ(Callbacks::System_WriteFile("n.txt", 42, "temporary"), json(true));
    EXPECT_EQ(Callbacks::System_ReadFile("n.txt", "temporary"), json("42"));
    // No temporary file is left beside what was written.
    for (const auto& entry : fs::directory_iterator(w.docs())) {
        std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.find(".tmp") == std::string::npos && name.find(".part") == std::string::npos)
            << name;
    }
    // Reading answers null for a missing file, for a name that leads out of the folder and for an
    // unknown directory.
    EXPECT_TRUE(Callbacks::System_ReadFile("missing.txt").is_null());
    EXPECT_TRUE(Callbacks::System_ReadFile("../outside", "documents").is_null());
    EXPECT_TRUE(Callbacks::System_ReadFile("notes.txt", "nowhere").is_null());
}

TEST(SystemScreenshots, AShotLandsInItsFolderAndTheCursorComesBack) {
    SystemWorld w;
    w.begin();
    w.frames(1);
    // The count is taken before the shot and compared as a difference, so the test does not depend
    // on where it starts.
    int before = w.system().screenshotsRequested();
    Callbacks::System_NewScreenshot("shots");
    std::vector<fs::path> shots;
    // Listed straight after the call with no frame between, so the file must already be written
    // when the callback returns. The iterator throws if the folder was not made, which fails the
    // test too.
    for (const auto& entry : fs::directory_iterator(w.docs() / "shots")) shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 1u);
    std::string name = shots[0].filename().string();
    EXPECT_EQ(name.rfind("screenshot-", 0), 0u);
    EXPECT_EQ(shots[0].extension(), ".png");
    // A PNG file starts with one byte outside ASCII followed by the letters "PNG", so the letters
    // are looked for at offset 1.
    EXPECT_EQ(coretest::readText(shots[0]).substr(1, 3), "PNG");
    EXPECT_EQ(Callbacks::Cursor_IsVisible(), json(true)) << "a visible cursor is visible again";
    EXPECT_EQ(w.system().screenshotsRequested(), before + 1);

    Callbacks::Cursor_Hide();
    // Hiding the cursor first covers the other half of the rule: a shot puts back the state it
    // found and does not simply show the cursor.
    Callbacks::System_NewScreenshot("shots");
    EXPECT_EQ(Callbacks::Cursor_IsVisible(), json(false)) << "a hidden cursor stays hidden";

    // Without a folder the shot goes to the photo library.
    Callbacks::System_NewScreenshot();
    ASSERT_TRUE(fs::is_directory(w.engine.pictures / "adventure"));
    // Counts the entries of the library folder. Exactly one means that the two shots sent to
    // "shots" were not copied here as well.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(w.engine.pictures / "adventure"), fs::directory_iterator()), 1);

    // A folder name that leads upwards must create nothing beside the documents folder.
    Callbacks::System_NewScreenshot("../outside");
    EXPECT_FALSE(fs::exists(w.docs().parent_path() / "outside"));
}

TEST(SystemExit, RequestExitEndsTheRunInOrder) {
    SystemWorld w;
    w.begin();
    Callbacks::Cursor_Hide();
    // Drops the lines logged during the start, so the line found below can only come from the
    // exit. The cursor is hidden before, so finding it visible again proves that the exit showed
    // it.
    w.lines.clear();
    Callbacks::System_RequestExit();
    EXPECT_TRUE(w.rt().quitRequested());
    EXPECT_EQ(Callbacks::Cursor_IsVisible(), json(true));
    EXPECT_GE(w.indexOf("system applicationExit"), 0) << "the game hears the exit and saves";
}

TEST(SystemExitDeathTest, ForceExitSavesTheSlotNumberBeforeTheProcessEnds) {
    // Forked, so that the child's documents folder is this test's.
    GTEST_FLAG_SET(death_test_style, "fast");
    SystemWorld w;
    w.begin();
    // Puts the game in slot 3 and out of the front end; the number 3 is what the file must hold at
    // the end.
    w.game->load(3);
    Callbacks::Game_IsInFrontEnd(false);
    fs::path slotFile = w.docs() / "slot.dat";
    // With the file removed in advance, finding it later proves that the child process wrote it.
    // The statement in EXPECT_EXIT runs in the child, so the parent's game goes on and the two
    // share only what is on the disk.
    fs::remove(slotFile);
    EXPECT_EXIT(Callbacks::System_ForceExit(), ::testing::ExitedWithCode(0), "");
    ASSERT_TRUE(fs::exists(slotFile)) << "the child wrote the slot before it ended";
    EXPECT_EQ(coretest::readText(slotFile), "3");
}

TEST(SystemIndicator, TheBusyIndicatorShowsAndHides) {
    SystemWorld w;
    w.begin();
    Callbacks::System_ShowActivityIndicator();
    EXPECT_TRUE(w.system().activityIndicatorShown());
    Callbacks::System_HideActivityIndicator();
    EXPECT_FALSE(w.system().activityIndicatorShown());
}

// A cursor sheet of two 4 by 4 frames side by side: red, then green.
void writeCursorSheet(const fs::path& resources) {
    platform::PixelBuffer sheet;
    // The pixels are added row by row with four bytes each, 8 * 4 * 4 = 128 bytes together. In
    // each row x 0 to 3 are red and x 4 to 7 green, which makes two frames of 4 by 4.
    sheet.width = 8, sheet.height = 4, sheet.premultiplied = false;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool red = x < 4;
            sheet.rgba.insert(sheet.rgba.end(), {uint8_t(red ? 255 : 0), uint8_t(red ? 0 : 255), 0, 255});
        }
    }
    fs::path file = resources / adventure::Cursor::kSheet;
    // Asserted so that a sheet that could not be saved is reported here, and not only as a cursor
    // without its picture.
    ASSERT_TRUE(platform::Display::savePixels(sheet, file));
}

// The modes match the sheet's frames in order: "default" is frame 1 and "highlight" frame 2.
// Width, height and frame count must agree with what writeCursorSheet draws.
const json kCursorRecord = {{"modes", {"default", "highlight"}},
                            {"sheet", {{"width", 4}, {"height", 4}, {"numFrames", 2}}}};

// With no "cursor" record the pointer can still be hidden and shown, but there are no modes:
// setting one leaves the mode null.
TEST(CursorOnTheDesktop, WithoutARecordTheSystemCursorIsShownAndHidden) {
    SystemWorld w;
    w.begin();
    EXPECT_EQ(Callbacks::Cursor_UsingCustomCursor(), json(false));
    EXPECT_EQ(Callbacks::Cursor_IsVisible(), json(true));
    Callbacks::Cursor_Hide();
    EXPECT_EQ(Callbacks::Cursor_IsVisible(), json(false));
    EXPECT_FALSE(w.rt().system().cursorVisible());
    Callbacks::Cursor_Show();
    EXPECT_TRUE(w.rt().system().cursorVisible());
    EXPECT_TRUE(Callbacks::Cursor_GetMode().is_null());
    Callbacks::Cursor_SetMode("highlight");
    EXPECT_TRUE(Callbacks::Cursor_GetMode().is_null());
    EXPECT_FALSE(w.rt().system().customCursor());
    EXPECT_TRUE(Callbacks::Cursor_GetPosition().is_null()) << "no sprite, no position";
}

TEST(CursorOnTheDesktop, ARecordGivesTheSystemCursorTheModesFrames) {
    SystemWorld w({}, {{"default", {{"name", "N"}, {"cursor", kCursorRecord}}}});
    // The sheet must be written before begin(), since the pointer already has its default frame
    // right after the start.
    writeCursorSheet(w.engine.resources);
    w.begin();
    EXPECT_EQ(Callbacks::Cursor_UsingCustomCursor(), json(true));
    EXPECT_TRUE(w.rt().system().customCursor()) << "the pointer wears the default frame";
    EXPECT_EQ(Callbacks::Cursor_GetMode(), json("default"));
    EXPECT_TRUE(w.rt().system().cursorVisible());

    Callbacks::Cursor_SetMode("highlight");
    EXPECT_EQ(Callbacks::Cursor_GetMode(), json("highlight"));
    // The highlight frame is the sheet's second: green.
    platform::DecodedImage frame;
    // The frame is looked up in the caches folder as a picture of its own, cut from the sheet. The
    // number in its name counts from 1, so the second mode is frame-2.
    auto file = w.rt().files().pathFor("cursor/frame-2.png", platform::BaseDir::Caches);
    ASSERT_TRUE(file && w.rt().display().decodeImageFile(*file, frame));
    EXPECT_EQ(frame.width, 4);
    EXPECT_EQ(frame.height, 4);
    auto pixels = frame.toPixelBuffer();
    // The red value is 0 and the green 255, as in the right half of the sheet. The first frame
    // would give 255 and 0.
    EXPECT_EQ(pixels.at(1, 1)[0], 0);
    EXPECT_EQ(pixels.at(1, 1)[1], 255);

    Callbacks::Cursor_SetMode("pointing");  // not configured
    // An unknown mode changes nothing: the last valid one stays, instead of a fall back to
    // "default".
    EXPECT_EQ(Callbacks::Cursor_GetMode(), json("highlight"));
    // Unlike a drawn cursor, hiding and showing act on the pointer itself.
    Callbacks::Cursor_Hide();
    EXPECT_EQ(Callbacks::Cursor_IsVisible(), json(false));
    Callbacks::Cursor_Show();
    EXPECT_EQ(Callbacks::Cursor_IsVisible(), json(true));
    EXPECT_TRUE(Callbacks::Cursor_GetPosition().is_null());
}

TEST(CursorOnTheDesktop, ARecordWithoutItsSheetKeepsTheDesktopsArrow) {
    SystemWorld w({}, {{"default", {{"name", "N"}, {"cursor", kCursorRecord}}}});
    w.begin();
    // This query follows the record in the data and stays true without the sheet. The system
    // cursor and the mode depend on the picture, so neither is set.
    EXPECT_EQ(Callbacks::Cursor_UsingCustomCursor(), json(true));
    EXPECT_FALSE(w.rt().system().customCursor());
    EXPECT_TRUE(Callbacks::Cursor_GetMode().is_null());
    EXPECT_TRUE(w.rt().system().cursorVisible());
}

TEST(CursorOnTheDesktop, TheHudHidesTheCursorAndPlayShowsItAgain) {
    SystemWorld w;
    w.begin();
    Callbacks::Game_CreateHud();
    EXPECT_EQ(Callbacks::Cursor_IsVisible(), json(false));
    Callbacks::Game_ShowFirstGameScene();
    EXPECT_EQ(Callbacks::Cursor_IsVisible(), json(true));
}

TEST(Clipboard, TextGoesToTheDesktopsClipboardExactlyAndComesBack) {
    SystemWorld w;
    w.begin();
    // Holds quotes, a dollar sign, an ampersand, a backslash and a line break: characters that a
    // shell or an escaping step would change. The comparison below is exact.
    const std::string text = "code \"42\" $HOME & 'x' \\ \n next line";
    Callbacks::Pasteboard_Copy("string", text);
    EXPECT_EQ(w.rt().clipboard().text(), text);
    std::vector<json> pasted;
    Callbacks::Pasteboard_Paste([&](const json& r) { pasted.push_back(r); });
    // No frame is run before this check, so the paste must call its listener at once. The same
    // text is given as "string" and as "url".
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0], json({{"string", text}, {"url", text}}));

    Callbacks::Pasteboard_Copy("image", "not text");
    // Unlike System_WriteFile, which writes a number as text, copying refuses the 42 and keeps
    // what was there.
    Callbacks::Pasteboard_Copy("string", 42);
    EXPECT_EQ(w.rt().clipboard().text(), text) << "only text is copied";
    Callbacks::Pasteboard_Clear();
    EXPECT_TRUE(Callbacks::Pasteboard_GetType().is_null());
}

}  // namespace
