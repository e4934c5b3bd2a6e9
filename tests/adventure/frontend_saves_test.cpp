// The save selection and the transfer popups in a running headless game: the slots table, load,
// reset and delete with their questions, and export and import through a loopback save service.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "adventure/elements/textInput.h"
#include "adventure/scenes/frontend/saveSelection/slotTexts.h"
#include "frontend_saves_support.h"
#include "platform/display/text.h"

using adventure::Callbacks;
using nlohmann::json;
using savestest::SavesGame;
namespace fs = std::filesystem;

namespace {

// The whole entry has to match, so a longer text that merely contains the caption does not count.
bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Snapshot of the stored contents of all eight slots, taken before and after an action and
// compared slot by slot. A deleted slot comes out as a null value, so it still has its entry in
// the map.
std::map<int, json> boxes(SavesGame& g) {
    std::map<int, json> out;
    for (int i = 1; i <= 8; ++i) out[i] = g.w->box(i);
    return out;
}

TEST(SaveSlotTexts, PlayTimeAndDateFollowTheirPatterns) {
    // The text is frames divided by rate. 3725 * 60 frames at 60 are 3725 s = 1 h + 2 min + 5 s;
    // 59 frames more make about 3725.98 s and still show 5 seconds.
    const struct {
        double frames, fps;
        const char* text;
    } times[] = {
        {0, 60, "00:00:00"},
        {3725 * 60, 60, "01:02:05"},
        {3725 * 60 + 59, 60, "01:02:05"},  // cut to whole seconds
        {25 * 3600 * 30, 30, "01:00:00"},  // hours start again after a day
        {-5, 60, "00:00:00"},
        {120, 0, "00:00:02"},  // a missing rate counts 60
    };
    for (const auto& t : times)
        EXPECT_EQ(adventure::frontend::playTimeText(t.frames, t.fps), t.text) << t.frames << " at " << t.fps;

    const char* tz = std::getenv("TZ");
    // Copied before setenv runs, because changing the variable may invalidate the pointer getenv
    // returned. After this the pointer only tells whether the variable was set at all.
    std::string saved = tz ? tz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    // 1797793741 is 20807 whole days plus 68941 s, and 68941 s are 19 h 9 min 1 s. The text is in
    // local time, so the zone has to be pinned to UTC for a fixed result.
    EXPECT_EQ(adventure::frontend::slotDateText(1797793741), "12/20/26 - 19:09:01");
    // A variable that was unset must be unset again: setting it to an empty text would leave a
    // different environment for the tests that follow in this process.
    if (tz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // The C library keeps the zone it last read, so restoring the variable alone would not bring
    // the old zone back.
    tzset();
}

TEST(SaveSelection, TheTableShowsEachSlotsPictureDateAndPlayTime) {
    SavesGame g;
    g.fillSlot(1, 3725);          // with a save image
    // 90000 s are 25 hours, so the expected play time further down is 01:00:00: the hours wrap at
    // a day.
    g.fillSlot(3, 90000, false);  // no save image: a black rectangle
    g.fillSlot(5, 10);
    Callbacks::Game_GetSaveSlot(5)->load();
    Callbacks::Game_Load(5);
    Callbacks::Game_Reset();  // just reset: empty, whatever was played before
    // Play time counted after the reset. The slot must still read as empty, so the table has to go
    // by the reset mark and not by the frame count.
    Callbacks::Game_SetFlag("game-activeFrames", 600);
    Callbacks::Game_Save(true);
    // Gives the reset slot a picture all the same. Text and picture are decided separately: slot 5
    // reads "Empty" and yet shows an image.
    g.writeSaveImage(5);
    // Puts slot 3 in play, which is why the selection is expected to start on it.
    Callbacks::Game_Load(3);
    // As stored when the screen reads them: the scene change saves the slot in play afterwards.
    std::map<int, long long> saved;
    for (int i : {1, 3}) saved[i] = g.w->box(i)["{default}saveSlot-modifiedTime"].get<long long>();
    auto modified = [&](int i) { return saved.at(i); };
    g.openSelection();
    auto* s = g.selection();
    ASSERT_NE(s, nullptr);

    EXPECT_EQ(g.text("slotDate1"), adventure::frontend::slotDateText(modified(1)));
    EXPECT_EQ(g.text("slotInfo1"), "01:02:05");
    EXPECT_EQ(g.text("slotDate3"), adventure::frontend::slotDateText(modified(3)));
    EXPECT_EQ(g.text("slotInfo3"), "01:00:00");
    EXPECT_EQ(g.text("slotDate5"), "Empty");
    EXPECT_EQ(g.text("slotInfo5"), "layoutInfo") << "an empty slot keeps its layout's text";
    for (int i : {2, 4, 6, 7, 8}) {
        EXPECT_EQ(g.text("slotDate" + std::to_string(i)), "Empty") << i;
        EXPECT_EQ(g.text("slotInfo" + std::to_string(i)), "layoutInfo") << i;
    }

    // Pictures: the save image where there is one, stretched over the slot, else black.
    for (int i = 1; i <= 8; ++i) {
        auto picture = s->slotPicture(i);
        ASSERT_TRUE(picture) << i;
        // Slot 3 has play but no image file and slot 5 has an image file but no play, so only the
        // file decides the kind of picture.
        bool image = i == 1 || i == 5;
        EXPECT_EQ(picture->kind(), image ? platform::ObjectKind::Image : platform::ObjectKind::Rect) << i;
        EXPECT_NEAR(picture->width(), 100, 0.5) << i;
        EXPECT_NEAR(picture->height(), 60, 0.5) << i;
        auto slot = s->scene->getElementsWithProperty("index", i);
        ASSERT_FALSE(slot.empty());
        EXPECT_FLOAT_EQ(picture->x(), slot[0]->getVisual()->x());
        EXPECT_NEAR(slot[0]->getVisual()->alpha(), 0.01, 1e-6) << "the slot stays touchable over it";
    }

    // Normal mode: the current slot is selected and the highlight follows a press.
    EXPECT_EQ(s->selectedSlot(), 3);
    // Fetched once and read again after the press: the highlight has to move as the same object,
    // not be replaced by a new one.
    auto highlight = s->scene->getElement("highlight")->getVisual();
    auto slot3 = s->scene->getElementsWithProperty("index", 3)[0]->getVisual();
    EXPECT_FLOAT_EQ(highlight->x(), slot3->x());
    g.tap("slot", 6);
    EXPECT_EQ(s->selectedSlot(), 6);
    EXPECT_FLOAT_EQ(highlight->x(), s->scene->getElementsWithProperty("index", 6)[0]->getVisual()->x());
    EXPECT_EQ(g.primary(), "\"saveSelection\"") << "a slot press only selects";

    // Import sits left of the separator, which sits one separator-width left of export.
    auto centre = [&](const char* name) { return s->scene->getElement(name)->getVisual()->x(); };
    // Worked from where export really stands: with export at x = 200 the separator belongs at 151
    // and import at 104.
    EXPECT_FLOAT_EQ(centre("importSeperator"), centre("export") - 45 - 4);
    EXPECT_FLOAT_EQ(centre("import"), centre("importSeperator") - 2 - 45);
}

// A save made on a front-end screen writes the slot but keeps its picture: the save image shows
// where play was left, never a menu.
TEST(SaveSelection, ASaveInTheFrontEndKeepsTheSlotsPicture) {
    SavesGame g;
    g.fillSlot(1, 10);
    Callbacks::Game_Load(1);
    g.openSelection();
    const fs::path picture = g.w->docs() / "photos/1/full/saveImage.jpg";
    const std::string before = coretest::readText(picture);
    // Without this the comparison at the end would also hold between two empty reads.
    ASSERT_FALSE(before.empty());
    // fillSlot stores the slot's own number as "marker", so 99 in the box can only come from the
    // save below.
    Callbacks::Game_SetFlag("marker", 99);
    Callbacks::Game_Save();
    EXPECT_EQ(g.w->box(1)["{default}marker"], 99);
    EXPECT_EQ(coretest::readText(picture), before);
    // No thumbnail may appear either: the save leaves the photo folders as they were.
    EXPECT_FALSE(fs::exists(g.w->docs() / "photos/1/thumbnails/saveImage.jpg"));
}

TEST(SaveSelection, PickASlotModeStartsOnSlotOneAndOnePressLoadsAndLeaves) {
    SavesGame g;
    g.fillSlot(2, 5);
    g.fillSlot(4, 5);
    // Must be set before the screen opens, which reads it to choose its mode. It works once: the
    // screen sets it back to false, so the next opening is an ordinary one.
    Callbacks::Game_SetFlag("Global_JustLeftTapToContinueScene", true);
    g.openSelection();
    auto* s = g.selection();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->pickingASlot());
    EXPECT_EQ(Callbacks::Game_GetFlag("Global_JustLeftTapToContinueScene"), false);
    EXPECT_FLOAT_EQ(s->scene->getElement("highlight")->getVisual()->x(),
                    s->scene->getElementsWithProperty("index", 1)[0]->getVisual()->x());
    // These entries act on a selected slot or lead back; in this mode a press on a slot already
    // loads it.
    for (const char* name : {"previous", "import", "importSeperator", "export", "load"})
        EXPECT_EQ(s->scene->isElementVisible(name), false) << name;
    g.tap("slot", 2);
    EXPECT_EQ(Callbacks::Game_GetSaveSlotIndex(), 2);
    EXPECT_EQ(g.primary(), "\"mainMenu\"");
}

// With resumeGameOnSaveSlotSelection the one press of the pick-a-slot mode goes straight into play.
TEST(SaveSelection, PickASlotModeCanGoStraightIntoPlay) {
    SavesGame g;
    // An empty layout is enough for the initial scene to load. It and the two configuration values
    // have to be in place before the slot is pressed.
    coretest::writeText(g.w->engine.resources / "game/content/layouts/game/street/scene.layout", "[]");
    g.game->getConfig().section("game")["initialScene"] = "game/street";
    g.game->getConfig().section("game")["resumeGameOnSaveSlotSelection"] = true;
    g.fillSlot(3, 5);
    // Another slot is in play first, so index 3 and marker 3 at the end prove that the press
    // loaded something.
    Callbacks::Game_Load(1);
    Callbacks::Game_SetFlag("Global_JustLeftTapToContinueScene", true);
    g.openSelection();
    g.tap("slot", 3);
    g.tap("slot", 5);  // while the screen leaves: no second load
    // Waits at most 120 frames and stops as soon as the scene is there; if it never comes, the
    // check below fails instead of the test hanging.
    for (int i = 0; i < 120 && g.primary() != "\"game/street\""; ++i) g.frames(1);
    EXPECT_EQ(g.primary(), "\"game/street\"");
    EXPECT_EQ(Callbacks::Game_GetSaveSlotIndex(), 3);
    EXPECT_EQ(Callbacks::Game_GetFlag("marker"), 3);
}

TEST(SaveSelection, LoadOpensTheSelectedSlotAndGoesToTheMenu) {
    SavesGame g;
    g.fillSlot(1, 5);
    g.fillSlot(7, 5);
    // With slot 1 in play, index 7 and marker 7 can only come from the load press; selecting a
    // slot does not load it.
    Callbacks::Game_Load(1);
    g.openSelection();
    g.tap("slot", 7);
    g.tap("load");
    EXPECT_EQ(Callbacks::Game_GetSaveSlotIndex(), 7);
    EXPECT_EQ(Callbacks::Game_GetFlag("marker"), 7);
    EXPECT_EQ(g.primary(), "\"mainMenu\"");
}

// Reset and delete ask first; "No" changes nothing, "Yes" changes that slot and no other.
TEST(SaveSelection, ResetAndDeleteAskFirstAndTouchOnlyTheirSlot) {
    struct Case {
        const char* entry;
        int slot;
        bool current;
    };
    // Each action runs once on a slot that is not in play and once on the slot in play, since the
    // second also has to clear the flags held in memory.
    for (const Case c : {Case{"reset", 2, false}, Case{"reset", 3, true}, Case{"delete", 2, false},
                         Case{"delete", 3, true}}) {
        SCOPED_TRACE(std::string(c.entry) + " slot " + std::to_string(c.slot));
        SavesGame g;
        for (int i = 1; i <= 4; ++i) g.fillSlot(i, 100 * i);
        Callbacks::Game_Load(c.current ? c.slot : 1);
        g.openSelection();
        g.tap("slot", c.slot);
        // Taken after the screen is open and the slot selected: opening is a scene change that
        // saves the slot in play, and that write must not count as an effect of the question.
        const auto before = boxes(g);

        g.tap(c.entry);
        // Stops here when no question came up, since the next line needs an alert to answer.
        ASSERT_EQ(g.dialogs().size(), 1u);
        g.answerAlert(1);  // "No"
        EXPECT_EQ(boxes(g), before);
        EXPECT_TRUE(g.saveImageExists(c.slot));

        g.tap(c.entry);
        g.answerAlert(2);  // "Yes"
        auto after = boxes(g);
        for (int i = 1; i <= 8; ++i) {
            if (i == c.slot) continue;
            EXPECT_EQ(after[i], before.at(i)) << "slot " << i;
            // Slots 1 to 4 were filled with a picture and 5 to 8 never had one, so both halves
            // must stay that way.
            EXPECT_EQ(g.saveImageExists(i), i <= 4) << "slot " << i;
        }
        EXPECT_FALSE(g.saveImageExists(c.slot));
        // The two actions leave different traces. Delete removes the stored box altogether, so it
        // reads as null; reset keeps a box that carries the reset mark and none of the old flags.
        if (std::string(c.entry) == "delete") {
            EXPECT_TRUE(after[c.slot].is_null()) << after[c.slot].dump();
            // The album makes the folders of the slot in play again, empty.
            fs::path photos = g.w->docs() / ("photos/" + std::to_string(c.slot));
            // Only regular files count, so empty folders made again for the slot in play do not
            // fail the check.
            size_t files = 0;
            // Iterating over a missing directory throws, and for a slot not in play the folder may
            // be gone.
            if (fs::exists(photos))
                for (const auto& e : fs::recursive_directory_iterator(photos)) files += e.is_regular_file();
            EXPECT_EQ(files, 0u);
        } else {
            // Reads the key with a null fallback, so a missing mark shows up as a failed
            // comparison that prints the box.
            EXPECT_EQ(after[c.slot].value("{default}saveSlot-justReset", json()), true)
                << after[c.slot].dump();
            EXPECT_FALSE(after[c.slot].contains("{default}marker"));
        }
        EXPECT_EQ(g.text("slotDate" + std::to_string(c.slot)), "Empty");
        EXPECT_EQ(g.selection()->slotPicture(c.slot)->kind(), platform::ObjectKind::Rect);
        // The slot in play follows: nothing of the old flags comes back with the next save.
        if (c.current) {
            EXPECT_TRUE(Callbacks::Game_GetFlag("marker").is_null());
            // Writes what is in memory now. Flags left over from before the action would reappear
            // in the box at this point.
            Callbacks::Game_Save(true);
            EXPECT_FALSE(g.w->box(c.slot).contains("{default}marker"));
        }
    }
}

// "previous" and the back key lead to the options; the back key only from the primary screen
// outside the pick-a-slot mode, and the screen never claims it. The export popup closes on it and
// claims it, so the screen beneath does not move.
TEST(SaveSelection, PreviousAndTheBackKeyLeadToTheOptions) {
    // `overlay` opens the screen over the main menu instead of as the primary one, and `openAfter`
    // asks whether it is still open as an overlay. It is false where the screen is the primary
    // one, even if it stays, as in the pick-a-slot row.
    const struct {
        const char* what;
        bool overlay, pick;
        const char* input;
        const char* primaryAfter;
        bool openAfter;
    } cases[] = {
        {"back on the screen", false, false, "back", "\"options\"", false},
        {"back in the pick-a-slot mode", false, true, "back", "\"saveSelection\"", false},
        {"back over the main menu", true, false, "back", "\"mainMenu\"", true},
        {"previous on the screen", false, false, "previous", "\"options\"", false},
        {"previous over the main menu", true, false, "previous", "\"options\"", false},
        {"back on the export popup", false, false, "popup", "\"saveSelection\"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SavesGame g;
        if (c.pick) Callbacks::Game_SetFlag("Global_JustLeftTapToContinueScene", true);
        if (c.overlay) {
            // The menu has to be loaded first so that it is the primary scene beneath the overlay.
            Callbacks::Game_LoadFrontEndScene("mainMenu");
            Callbacks::Game_LoadFrontEndScene("saveSelection", std::nullopt, true);
            g.frames(2);
        } else {
            g.openSelection();
        }
        ASSERT_NE(g.selection(), nullptr);
        const std::string input = c.input;
        // Only opens the popup. The key press itself is the shared branch below, since "popup" is
        // not "previous".
        if (input == "popup") {
            Callbacks::Game_LoadFrontEndScene("saveExportPopup", std::nullopt, true);
            g.frames(2);
            ASSERT_TRUE(Callbacks::Game_IsOverlaySceneLoaded("saveExportPopup"));
        }
        if (input == "previous") {
            g.tap("previous");
        } else {
            g.rt().input().key("back", "down");
            // A step between down and up lets the game handle the press before the release
            // arrives.
            g.rt().step();
            g.rt().input().key("back", "up");
        }
        g.frames(2);
        EXPECT_EQ(g.primary(), c.primaryAfter);
        EXPECT_EQ(Callbacks::Game_IsOverlaySceneLoaded("saveSelection"), c.openAfter);
        EXPECT_FALSE(Callbacks::Game_IsOverlaySceneLoaded("saveExportPopup"));
    }
}

TEST(SaveSelection, AResetAsksThroughTheResetPopupWhenTheGameHasOne) {
    for (bool yes : {false, true}) {
        // Naming the popup in the game's layouts is what switches the question from an alert to
        // the popup.
        SavesGame g(nullptr, {{"resetGamePopup", "-"}});
        g.fillSlot(1, 10);
        g.fillSlot(2, 10);
        Callbacks::Game_Load(1);
        g.openSelection();
        g.tap("slot", 2);
        const auto before = boxes(g);
        g.tap("reset");
        EXPECT_TRUE(Callbacks::Game_IsOverlaySceneLoaded("resetGamePopup"));
        EXPECT_EQ(g.dialogs().size(), 0u) << "the popup asks, no alert";
        // The popup answers by an event, sent here directly instead of through a button. The popup
        // must close on either answer.
        g.rt().events().dispatch({yes ? "resetGameConfirmed" : "resetGameCancelled"});
        g.frames(2);
        EXPECT_FALSE(Callbacks::Game_IsOverlaySceneLoaded("resetGamePopup"));
        auto after = boxes(g);
        EXPECT_EQ(after[1], before.at(1));
        // Slot 2 stays equal exactly when the answer was no: for `yes` the comparison has to be
        // false.
        EXPECT_EQ(after[2] == before.at(2), !yes);
        // A later answer of another popup is not taken for this one.
        g.rt().events().dispatch({"resetGameConfirmed"});
        // A listener left behind by the first question would reset the slot now, which shows most
        // clearly after a "no".
        EXPECT_EQ(boxes(g), after);
    }
}

TEST(SaveExport, TheCodeIsCopiedAndShownOverTheMainMenu) {
    SavesGame g;
    // Held back a while, so that the second press surely comes while the upload runs.
    g.server.on("/saves/upload.php", testsupport::LoopbackServer::Handler([](const auto&) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    // The reply ends in a line break, but clipboard and caption are expected
                    // without it, so the code has to be trimmed.
                    return testsupport::LoopbackServer::Reply{200, {}, "K7XQ2\n"};
                }));
    g.fillSlot(1, 10);
    g.fillSlot(4, 42);
    // Slot 1 is in play while slot 4 is exported, so an upload of the running game in place of the
    // selected slot would show in the marker.
    Callbacks::Game_Load(1);
    g.openSelection();
    g.tap("slot", 4);
    g.tap("export");
    g.tap("export");  // while the upload runs: no second upload
    g.pumpUntil([&] { return Callbacks::Game_IsOverlaySceneLoaded("saveExportPopup"); });
    ASSERT_TRUE(Callbacks::Game_IsOverlaySceneLoaded("saveExportPopup"));
    EXPECT_EQ(g.primary(), "\"mainMenu\"");
    EXPECT_EQ(g.rt().clipboard().text(), "K7XQ2");
    // The caption holds the code twice, so every place for it must be filled and not only the
    // first.
    EXPECT_EQ(Callbacks::Game_GetFlag("FrontEnd_ExportedSaveSlotCaption"), "Code K7XQ2, again K7XQ2");
    auto popup = Callbacks::Game_GetOverlayScene("saveExportPopup");
    auto* caption = dynamic_cast<adventure::Label*>(popup->getElement("caption").get());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getText(), "Code K7XQ2, again K7XQ2");
    auto uploads = g.server.received();
    // Exactly one request, which is what proves that the second press was ignored.
    ASSERT_EQ(uploads.size(), 1u);
    // What went up is slot 4.
    auto sent = adventure::base64Decode(testsupport::formDecode(uploads[0].body));
    ASSERT_TRUE(sent);
    EXPECT_EQ(json::parse(*sent)["{default}marker"], 4);

    g.tap("ok");
    EXPECT_FALSE(Callbacks::Game_IsOverlaySceneLoaded("saveExportPopup"));
}

TEST(SaveExport, AFailedUploadShowsNoCode) {
    // Both kinds of failure: an error status, and a good status whose body is no code. The status
    // alone must not be enough to accept a reply.
    for (auto reply : {testsupport::LoopbackServer::Reply{500, {}, "oops"},
                       testsupport::LoopbackServer::Reply{200, {}, "<html>no</html>"}}) {
        SavesGame g;
        g.server.on("/saves/upload.php", reply);
        g.fillSlot(1, 10);
        g.openSelection();
        g.tap("export");
        g.pumpUntil([&] { return g.dialogs().size() > 0; });
        g.frames(1);
        EXPECT_TRUE(has(g.alertTexts(), "FrontEnd_SaveExportPopup_Failed_Caption"));
        EXPECT_FALSE(Callbacks::Game_IsOverlaySceneLoaded("saveExportPopup"));
        // The caption flag is written only on success, so after a failure it must not exist at
        // all.
        EXPECT_TRUE(Callbacks::Game_GetFlag("FrontEnd_ExportedSaveSlotCaption").is_null());
        EXPECT_EQ(g.rt().clipboard().text(), "");
        EXPECT_EQ(g.primary(), "\"saveSelection\"");
    }
}

TEST(SaveExport, WithoutAConnectionBothEntriesSaySoAndSendNothing) {
    // Port 1 of this machine: no test listens there, while a port freed here could be taken by a
    // test running beside this one before the probe reaches it.
    SavesGame g(json{{"saveService", "http://127.0.0.1:1/"}, {"probeHost", "127.0.0.1"}, {"probePort", 1}});
    g.openSelection();
    // The captions are lookup keys and have to match letter for letter, including "FontEnd" in the
    // second.
    for (auto [entry, caption] : {std::pair{"export", "FrontEnd_SaveExportPopup_NoInternet_Caption"},
                                  std::pair{"import", "FontEnd_SaveSlot_ImportAlert_NoInternet_Caption"}}) {
        g.tap(entry);
        g.pumpUntil([&] { return g.dialogs().size() > 0; });
        g.frames(1);
        EXPECT_TRUE(has(g.alertTexts(), caption)) << entry;
        // Closes the alert. Left open, it would end the next round's wait at once and leave the
        // old caption to be checked.
        g.answerAlert(1);
    }
    EXPECT_FALSE(Callbacks::Game_IsOverlaySceneLoaded("saveImportPopup"));
    // Opening the import popup sets this flag, so null shows that the popup was never prepared.
    EXPECT_TRUE(Callbacks::Game_GetFlag("FrontEnd_CurrentSaveSlotIndex").is_null());
}

// Starts each import test from a real export: slot 1 is in play and has been uploaded once, and
// slot 2 holds another game with its own picture.
struct Import : ::testing::Test {
    SavesGame g;
    std::string exported;  // slot 1 as the service stores it

    void SetUp() override {
        g.server.on("/saves/upload.php", {200, {}, "CODE1"});
        g.fillSlot(1, 3725);
        g.fillSlot(2, 10);
        Callbacks::Game_Load(1);
        // A list instead of a single value, so that the comparison below also catches a callback
        // that runs twice.
        std::vector<json> codes;
        Callbacks::Game_ExportSaveSlot(1, [&](const json& code) { codes.push_back(code); });
        // The callback writes to a local of this function, so the wait has to end here, before
        // that local goes away.
        g.pumpUntil([&] { return !codes.empty(); });
        ASSERT_EQ(codes, std::vector<json>{"CODE1"});
        // Only the form encoding is removed. The text stays base64, the shape in which the
        // download has to hand it back.
        exported = testsupport::formDecode(g.server.received().back().body);
        // Space and line break around the name are part of the test: the area must still be found
        // as "menuArea" after an import.
        testsupport::writeText(g.w->docs() / "frontendMusicArea.dat", " menuArea\n");
    }
    // The slot is chosen by the press before, and the flag carries it to the popup. A failed
    // ASSERT in here leaves only this helper, not the test that called it.
    void openPopupFor(int slot) {
        g.openSelection();
        g.tap("slot", slot);
        g.tap("import");
        ASSERT_TRUE(Callbacks::Game_IsOverlaySceneLoaded("saveImportPopup"));
        EXPECT_EQ(Callbacks::Game_GetFlag("FrontEnd_CurrentSaveSlotIndex"), slot);
    }
    void type(const std::string& code) {
        auto popup = Callbacks::Game_GetOverlayScene("saveImportPopup");
        auto* field = dynamic_cast<adventure::TextInput*>(popup->getElement("name").get());
        ASSERT_NE(field, nullptr);
        field->setText(code);
    }
    // Counts requests whose target starts with the download path, so the upload made in SetUp is
    // left out.
    size_t downloads() {
        size_t n = 0;
        for (const auto& r : g.server.received()) n += r.target.rfind("/saves/download.php", 0) == 0;
        return n;
    }
};

TEST_F(Import, ACodeBringsTheExportedSlotIntoTheChosenSlot) {
    // The reply is held back a while, so that the popup is surely still waiting for it when the
    // second press comes, however fast this machine answers.
    const std::string reply = exported;
    g.server.on("/saves/download.php", testsupport::LoopbackServer::Handler([reply](const auto&) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    return testsupport::LoopbackServer::Reply{200, {}, reply};
                }));
    // Without a picture at the start, its absence after the import would prove nothing.
    ASSERT_TRUE(g.saveImageExists(2));
    openPopupFor(2);
    g.tap("import");  // no code typed: nothing is asked
    EXPECT_EQ(downloads(), 0u);
    type("CODE1");
    g.tap("import");
    // Cleared at the press, while the reply is still held back, so the running download has to
    // remember its target slot without this flag.
    EXPECT_TRUE(Callbacks::Game_GetFlag("FrontEnd_CurrentSaveSlotIndex").is_null());
    g.tap("import");  // a second press while the download runs starts nothing
    g.pumpUntil([&] { return g.primary() == "\"mainMenu\""; });
    EXPECT_EQ(downloads(), 1u);
    EXPECT_EQ(g.server.received().back().target, "/saves/download.php?name=CODE1");
    EXPECT_EQ(g.primary(), "\"mainMenu\"");
    EXPECT_FALSE(Callbacks::Game_IsOverlaySceneLoaded("saveImportPopup"));
    EXPECT_EQ(Callbacks::Game_GetSaveSlotIndex(), 2);
    EXPECT_EQ(Callbacks::Game_GetFlag("marker"), 1) << "slot 1's play, now in slot 2";
    EXPECT_EQ(g.w->box(2)["{default}marker"], 1);
    // The imported data came from slot 1 and has to be given its new number; a plain copy would
    // leave 1 here.
    EXPECT_EQ(g.w->box(2)["{default}saveSlot-index"], 2);
    EXPECT_EQ(g.w->box(1)["{default}marker"], 1) << "the exported slot stays";
    EXPECT_TRUE(Callbacks::Audio_IsMusicAreaPlaying("menuArea"));
    EXPECT_FALSE(g.saveImageExists(2)) << "the picture was of the game the slot held before";
    EXPECT_TRUE(g.saveImageExists(1));
}

TEST_F(Import, AnInvalidReplyWritesNothingAndSaysItFailed) {
    // Valid base64 around valid JSON that is an array, so only a check for an object can refuse
    // it.
    const std::string notAnObject = adventure::base64Encode("[1, 2, 3]");
    // One reply for each way to fail: no base64, not an object, an empty body, and good data under
    // an error status.
    for (const auto& reply : {testsupport::LoopbackServer::Reply{200, {}, "not base64 at all!"},
                              testsupport::LoopbackServer::Reply{200, {}, notAnObject},
                              testsupport::LoopbackServer::Reply{200, {}, ""},
                              testsupport::LoopbackServer::Reply{404, {}, exported}}) {
        SCOPED_TRACE(reply.body.substr(0, 20) + " " + std::to_string(reply.status));
        g.server.on("/saves/download.php", reply);
        const auto before = boxes(g);
        // Compared as text besides the parsed boxes, so even a rewrite with equal contents but
        // another layout would show.
        const auto slotFile = coretest::readText(g.w->docs() / "boxes/slot-2.box");
        openPopupFor(2);
        type("CODE1");
        g.tap("import");
        g.pumpUntil([&] { return g.dialogs().size() > 0; });
        g.frames(1);
        EXPECT_TRUE(has(g.alertTexts(), "FontEnd_SaveSlot_ImportFailAlert_Caption"));
        EXPECT_EQ(coretest::readText(g.w->docs() / "boxes/slot-2.box"), slotFile);
        auto after = boxes(g);
        // Starts at 2 because slot 1 is in play and openPopupFor changes scenes after the
        // snapshot, which may save it.
        for (int i = 2; i <= 8; ++i) EXPECT_EQ(after[i], before.at(i)) << "slot " << i;
        EXPECT_EQ(after[1]["{default}marker"], 1) << "the slot in play is saved by the scene changes only";
        EXPECT_EQ(Callbacks::Game_GetSaveSlotIndex(), 1);
        EXPECT_FALSE(Callbacks::Game_IsOverlaySceneLoaded("saveImportPopup"));
        EXPECT_EQ(g.primary(), "\"saveSelection\"") << "the selection stays as it was";
        // The same game serves all four replies, so the alert has to go before the next round
        // waits for a new one.
        g.answerAlert(1);
    }
}

TEST_F(Import, CloseAndTheBackKeyForgetTheSlot) {
    openPopupFor(3);
    g.tap("close");
    EXPECT_FALSE(Callbacks::Game_IsOverlaySceneLoaded("saveImportPopup"));
    EXPECT_TRUE(Callbacks::Game_GetFlag("FrontEnd_CurrentSaveSlotIndex").is_null());
    // Slot 3 is still selected on the screen below, so the popup can be opened again without
    // another press on a slot.
    g.tap("import");
    ASSERT_TRUE(Callbacks::Game_IsOverlaySceneLoaded("saveImportPopup"));
    g.rt().input().key("back", "down");
    g.rt().step();
    g.rt().input().key("back", "up");
    g.frames(2);
    EXPECT_FALSE(Callbacks::Game_IsOverlaySceneLoaded("saveImportPopup"));
    EXPECT_TRUE(Callbacks::Game_GetFlag("FrontEnd_CurrentSaveSlotIndex").is_null());
}

TEST_F(Import, TheBackKeyAndEscapeCloseThePopupAndLeaveTheSelectionBelow) {
    for (const char* key : {"back", "escape"}) {
        SCOPED_TRACE(key);
        openPopupFor(3);
        g.rt().input().key(key, "down");
        g.rt().step();
        g.rt().input().key(key, "up");
        g.frames(2);
        EXPECT_FALSE(Callbacks::Game_IsOverlaySceneLoaded("saveImportPopup"));
        // Had the key gone on to the screen below, that screen would have left for the options.
        EXPECT_EQ(g.primary(), "\"saveSelection\"") << "the popup took the key it used";
    }
}

}  // namespace
