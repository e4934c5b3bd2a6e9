/*
 * Runs a headless game to test what a save slot keeps: flags, visited scenes, language, timers and
 * the preset switches. A flag lives in the current slot's box under "{default}" plus its name;
 * setting it changes memory, save(true) stores it and load(n) brings back what slot n has stored.
 * The files "language", "saveslot" and "slot.dat" lie beside the boxes and belong to no slot.
 * Callbacks take no game argument, so a test starts its world before it calls one. Announcements
 * are checked through w.lines, often cleared just before the step under test.
 */
#include <gtest/gtest.h>

#include <string>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/language/core.h"
#include "core_support.h"

using adventure::Callbacks;
using adventure::Game;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Gives a readable word when no language is set, where get() on a null would throw.
std::string language() {
    json l = Callbacks::Language_GetCurrent();
    return l.is_string() ? l.get<std::string>() : "(absent)";
}

TEST(CoreFlags, SetFlagAnnouncesUnlessSilent) {
    coretest::GameWorld w;
    auto& game = w.start();
    // Start-up logs lines of its own. Once they are gone, comparing the whole list also proves
    // that the silent flag left no line.
    w.lines.clear();
    game.setFlag("Loud", 1);
    game.setFlag("Quiet", 2, true);
    EXPECT_EQ(w.lines, std::vector<std::string>{"event flag/set Loud"});
    EXPECT_EQ(game.getFlag("Quiet"), json(2));
    EXPECT_EQ(Callbacks::Game_GetFlag("Loud"), json(1));
    EXPECT_TRUE(game.getFlag("Never").is_null());
}

TEST(CoreFlags, FlagsSurviveARestartOnlyWhenSaved) {
    coretest::GameWorld w;
    {
        auto& game = w.start();
        game.load(3);
        game.setFlag("BankSafeOpened", true);
        game.setFlag("Coins", 12);
        game.setFlag("Lost", false);
        game.save(true);
        // Set after the save, so it exists in memory alone and must be lost with this game.
        game.setFlag("Unsaved", "x");
    }
    // Destroys the first game while the world's folders stay. The block above has ended, so no
    // reference to the old game is left to use by mistake.
    w.game.reset();
    auto& again = w.start();
    EXPECT_TRUE(again.canLoad(3));
    EXPECT_TRUE(again.atleastOneSaveExists());
    again.load(3);
    EXPECT_EQ(again.getFlag("BankSafeOpened"), json(true));
    EXPECT_EQ(again.getFlag("Coins"), json(12));
    EXPECT_EQ(again.getFlag("Lost"), json(false));
    EXPECT_TRUE(again.getFlag("Unsaved").is_null());
    EXPECT_EQ(w.box(3)["{default}BankSafeOpened"], json(true));
}

TEST(CoreFlags, ASlotIndexReadsWhatIsStoredNotUnsavedChanges) {
    coretest::GameWorld w;
    auto& game = w.start();
    game.load(3);
    game.setFlag("A", 1);
    game.save(true);
    game.setFlag("A", 2);
    // Slot 3 is also the current slot, yet naming its index reads the stored 1 and not the 2 in
    // memory. A slot that was never saved answers null.
    EXPECT_EQ(game.getFlag("A", 3), json(1));
    EXPECT_EQ(game.getFlag("A"), json(2));
    EXPECT_TRUE(game.getFlag("A", 5).is_null());
    EXPECT_EQ(Callbacks::Game_GetFlag("A", 3), json(1));
}

TEST(CoreFlags, LoadingPlayerSlotsWritesTheDocumentsFilesButSlotZeroNever) {
    coretest::GameWorld w(json::object(), {{"default", {{"initialLanguage", "english"}}}});
    auto& game = w.start();
    EXPECT_FALSE(fs::exists(w.docs() / "language"));
    EXPECT_FALSE(fs::exists(w.docs() / "saveslot"));
    game.load(0);
    EXPECT_FALSE(fs::exists(w.docs() / "language"));
    EXPECT_FALSE(fs::exists(w.docs() / "saveslot"));
    // Loading is enough to write both files; no save comes before the checks.
    game.load(3);
    EXPECT_EQ(coretest::readText(w.docs() / "saveslot"), "3");
    EXPECT_EQ(coretest::readText(w.docs() / "language"), "english");
    EXPECT_EQ(game.getSavedSlotFileIndex(), 3);
    EXPECT_EQ(w.lines.back(), "loaded 3");
}

// The languages the content loader registers at start-up.
void shipLanguages(coretest::GameWorld& w, const json& ids) {
    // Callers run this before w.start(), so that registration finds the list and one text file for
    // each id in it.
    coretest::writeText(w.engine.resources / "game/content/data/languages.dat", ids.dump());
    for (const auto& id : ids)
        coretest::writeText(w.engine.resources / "game/content/text" / (id.get<std::string>() + ".language"),
                            json{{"default", json::object()}}.dump());
}

TEST(CoreFlags, TheLanguageComesFromTheFileForSlotZeroAndFromTheSlotOtherwise) {
    coretest::GameWorld w(json::object(), {{"default", {{"initialLanguage", "dutch"}}}});
    shipLanguages(w, {"french", "dutch"});
    // The line break must be dropped on reading, or the name would match no registered language.
    coretest::writeText(w.docs() / "language", "french\n");
    auto& game = w.start();
    EXPECT_EQ(language(), "french");
    game.load(2);  // a new slot holds no language: the configured one
    EXPECT_EQ(language(), "dutch");
    EXPECT_EQ(coretest::readText(w.docs() / "language"), "dutch");
    // German is not among the shipped ids and still comes back from slot 2 below, so a language
    // set by a call or stored in a slot is not held against that list.
    Callbacks::Language_SetCurrent("german");
    game.save(true);  // stores the current language in the slot
    game.load(0);
    EXPECT_EQ(language(), "dutch");
    game.load(2);
    EXPECT_EQ(language(), "german");
}

TEST(CoreFlags, WithoutAnyLanguageSourceTheLanguageIsEnglish) {
    coretest::GameWorld w;
    w.start();
    EXPECT_EQ(language(), "english");
}

TEST(CoreFlags, SaveWritesTheVisitedScenesLanguageAndTimers) {
    coretest::GameWorld w;
    auto& game = w.start();
    game.load(1);
    game.markSceneVisited("bank");
    game.markSceneVisited("hud");
    game.timers().start("clock", 90);
    w.lines.clear();
    game.save(true);
    // The announcement is the first line logged after the clear.
    EXPECT_EQ(w.lines.front(), "event game/saved");
    json box = w.box(1);
    EXPECT_EQ(box["{default}game-visitedScenes"], json({{"bank", true}, {"hud", true}}));
    EXPECT_EQ(box["{default}game-currentLanguage"], json("english"));
    EXPECT_EQ(box["{default}game-timers"][0]["name"], json("clock"));
    EXPECT_TRUE(box.contains("{default}saveSlot-modifiedTime"));
    // Loading the same slot again rebuilds the visited scenes from the box; a scene that was never
    // marked answers false.
    game.load(1);
    EXPECT_TRUE(game.hasSceneBeenVisited("bank"));
    EXPECT_FALSE(game.hasSceneBeenVisited("hotel"));
}

TEST(CoreFlags, ALanguageFileNamingNoLanguageOfTheGameIsPassedOver) {
    coretest::GameWorld w(json::object(), {{"default", {{"initialLanguage", "dutch"}}}});
    shipLanguages(w, {"dutch"});
    // No registered language has this id, so the choice falls to the configured "dutch" and not to
    // the built-in "english".
    coretest::writeText(w.docs() / "language", "klingon");
    w.start();
    EXPECT_EQ(language(), "dutch");
}

TEST(CoreFlags, ResetClearsTheSlotButKeepsLanguagePlayedBeforeAndTimers) {
    coretest::GameWorld w;
    shipLanguages(w, {"english", "french"});
    auto& game = w.start();
    game.load(3);
    // Written after load(3), which puts the current language into this file. The file now says
    // french and the slot's flag says german, so the result after the reset shows that the file
    // wins.
    coretest::writeText(w.docs() / "language", "french");
    game.setFlag("game-currentLanguage", "german");
    game.setFlag("Story", true);
    Callbacks::Game_SetPlayedAQuarrowGameBefore(false);
    game.markSceneVisited("bank");
    game.timers().start("t", 100);
    // Puts the story flag on storage, so its absence below proves that reset() rewrites the box
    // and does not just clear memory.
    game.save(true);
    coretest::writeText(w.docs() / "photos/3/full/saveImage.jpg", "jpg");
    coretest::writeText(w.docs() / "photos/3/full/111-111.jpg", "photo");
    w.lines.clear();

    game.reset();
    EXPECT_TRUE(game.getFlag("Story").is_null());
    EXPECT_FALSE(game.hasSceneBeenVisited("bank"));
    EXPECT_EQ(game.getFlag("saveSlot-justReset"), json(true));
    EXPECT_EQ(language(), "french");
    EXPECT_EQ(game.getFlag("game-playedAQuarrowGameBefore"), json(0));
    // The kept answer is 0, and its preset has tooltips on; the switches are set again after the
    // slot was cleared.
    EXPECT_EQ(Callbacks::Game_AreTooltipsEnabled(), json(true));
    EXPECT_NE(game.timers().get("t"), nullptr);
    EXPECT_FALSE(fs::exists(w.docs() / "photos/3/full/saveImage.jpg"));
    EXPECT_FALSE(fs::exists(w.docs() / "photos/3/full/111-111.jpg"));
    EXPECT_GE(w.indexOf("event game/reset"), 0);
    // On storage the slot is cleared; the played-before answer arrives with the next save.
    json stored = w.box(3);
    EXPECT_FALSE(stored.contains("{default}Story"));
    EXPECT_FALSE(stored.contains("{default}game-playedAQuarrowGameBefore"));
    EXPECT_EQ(stored["{default}saveSlot-justReset"], json(true));
    EXPECT_EQ(stored["{default}saveSlot-index"], json(3));
    game.save(true);
    EXPECT_EQ(w.box(3)["{default}game-playedAQuarrowGameBefore"], json(0));
    // The language file and the slot file survive.
    EXPECT_EQ(coretest::readText(w.docs() / "language"), "french");
    EXPECT_EQ(coretest::readText(w.docs() / "saveslot"), "3");
}

TEST(CoreFlags, ResetWithoutAPlayedBeforeAnswerStoresTheExperiencedOne) {
    coretest::GameWorld w;
    auto& game = w.start();
    game.load(2);
    game.reset();
    // With no answer to carry over, reset() stores 1, the preset without tooltips, where an
    // earlier "no" would have been kept as 0.
    EXPECT_EQ(game.getFlag("game-playedAQuarrowGameBefore"), json(1));
    EXPECT_EQ(Callbacks::Game_AreTooltipsEnabled(), json(false));
}

TEST(CoreFlags, ThePlayedBeforeAnswerPicksItsPreset) {
    struct Case {
        json answer;
        // A yes or no is stored as 1 or 0 and read back as a boolean. Null and "maybe" come back
        // unchanged, and both get the same switches as a yes.
        json stored, readBack, tooltips, difficulty, poi;
    };
    const Case cases[] = {
        {true, 1, true, false, true, false},
        {false, 0, false, true, false, true},
        {nullptr, nullptr, nullptr, false, true, false},
        {"maybe", "maybe", "maybe", false, true, false},
    };
    for (const auto& c : cases) {
        // A new world for each answer keeps the switches set by one case from hiding a missing
        // write in the next.
        coretest::GameWorld w;
        w.start();
        EXPECT_TRUE(Callbacks::Game_HasPlayerPlayedAQuarrowGameBefore().is_null());
        Callbacks::Game_SetPlayedAQuarrowGameBefore(c.answer);
        SCOPED_TRACE(c.answer.dump());
        EXPECT_EQ(Callbacks::Game_GetFlag("game-playedAQuarrowGameBefore"), c.stored);
        EXPECT_EQ(Callbacks::Game_HasPlayerPlayedAQuarrowGameBefore(), c.readBack);
        EXPECT_EQ(Callbacks::Game_AreTooltipsEnabled(), c.tooltips);
        EXPECT_EQ(Callbacks::Game_IsIncreasedDifficutlyEnabled(), c.difficulty);
        EXPECT_EQ(Callbacks::Game_IsPOIHighlightingEnabled(), c.poi);
        EXPECT_EQ(Callbacks::Game_IsEasyHintAccessEnabled(), json(true));
        EXPECT_EQ(Callbacks::Game_IsHintAccessDisabled(), json(false));
        // Every switch was announced.
        EXPECT_GE(w.indexOf("event flag/set game-hintAccessDiabled"), 0);
    }
}

TEST(CoreFlags, SwitchesUseTheirExactFlagNames) {
    using Op = void (*)();
    // The flag names are keys in saved boxes, spelling included; changing one letter would leave a
    // stored switch unread. The two hint access calls are inverted, because the flag records that
    // access is off: enabling writes false.
    struct Case {
        Op on;
        const char* flag;
        json value;
    };
    const Case cases[] = {
        {Callbacks::Game_DisableSceneTransitions, "game-sceneTransitionsDisabled", true},
        {Callbacks::Game_EnableSceneTransitions, "game-sceneTransitionsDisabled", false},
        {Callbacks::Game_DisableBackKey, "game-backKeyDisabled", true},
        {Callbacks::Game_EnableBackKey, "game-backKeyDisabled", false},
        {Callbacks::Game_EnableTooltips, "game-tooltipsEnabled", true},
        {Callbacks::Game_DisableTooltips, "game-tooltipsEnabled", false},
        {Callbacks::Game_EnableIncreasedDifficutly, "game-increasedDifficutlyEnabled", true},
        {Callbacks::Game_DisableIncreasedDifficutly, "game-increasedDifficutlyEnabled", false},
        {Callbacks::Game_EnablePOIHighlighting, "game-poiHighlighting", true},
        {Callbacks::Game_DisablePOIHighlighting, "game-poiHighlighting", false},
        {Callbacks::Game_EnableEasyHintAccess, "game-easyHintAccess", true},
        {Callbacks::Game_DisableEasyHintAccess, "game-easyHintAccess", false},
        {Callbacks::Game_EnableHintAccess, "game-hintAccessDiabled", false},
        {Callbacks::Game_DisableHintAccess, "game-hintAccessDiabled", true},
    };
    coretest::GameWorld w;
    auto& game = w.start();
    for (const auto& c : cases) {
        c.on();
        // Reads the box directly with the full key, so the prefix is tested along with the name.
        EXPECT_EQ(game.getSaveSlot()->box()->get(std::string("{default}") + c.flag), c.value) << c.flag;
    }
    // Each pair ran with the enabling call last, so both of these flags have ended as false.
    EXPECT_EQ(Callbacks::Game_AreSceneTransitionsDisabled(), json(false));
    EXPECT_EQ(Callbacks::Game_BackKeyDisabled(), json(false));
}

TEST(CoreFlags, TheLastSlotFileIsWrittenOnlyInPlayAndReadOnlyAsASlotNumber) {
    coretest::GameWorld w;
    auto& game = w.start(coretest::withoutScenes());
    // Three attempts follow: in slot 0, in slot 3 but still in the front end, and in slot 3 during
    // play. Just the third writes the file, and the answer is the text "3", not a number.
    Callbacks::Game_SaveLastSaveSlot();  // slot 0
    EXPECT_FALSE(fs::exists(w.docs() / "slot.dat"));
    game.load(3);
    Callbacks::Game_SaveLastSaveSlot();  // in the front end
    EXPECT_FALSE(fs::exists(w.docs() / "slot.dat"));
    Callbacks::Game_IsInFrontEnd(false);
    Callbacks::Game_SaveLastSaveSlot();
    EXPECT_EQ(Callbacks::Game_GetLastSaveSlot(), json("3"));
    Callbacks::Game_ClearLastSaveSlot();
    // The second call finds no file and must accept that.
    Callbacks::Game_ClearLastSaveSlot();
    EXPECT_TRUE(Callbacks::Game_GetLastSaveSlot().is_null());

    // Both files get the same junk. The whole text has to be a slot number, so "3; rm" is refused
    // despite its leading digit, and 0 and 9 fall outside the range.
    for (const char* junk : {"0", "9", "-2", "3; rm", "../../boxes/slot-3", "", "2.5", "abc"}) {
        coretest::writeText(w.docs() / "slot.dat", junk);
        coretest::writeText(w.docs() / "saveslot", junk);
        EXPECT_TRUE(Callbacks::Game_GetLastSaveSlot().is_null()) << junk;
        EXPECT_EQ(game.getSavedSlotFileIndex(), std::nullopt) << junk;
    }
    // The highest slot is accepted, and a closing line break is dropped from the answer.
    coretest::writeText(w.docs() / "slot.dat", "8\n");
    EXPECT_EQ(Callbacks::Game_GetLastSaveSlot(), json("8"));
}

TEST(CoreFlags, ADamagedSlotOnDiskIsKeptAndTheSlotStartsEmpty) {
    coretest::GameWorld w;
    coretest::writeText(w.docs() / "boxes/slot-2.box", R"({"{default}Story": tr)");
    coretest::writeText(w.docs() / "boxes/slot-0.box", "\xff\xfe");
    auto& game = w.start();
    // Asking for the slot already meets the damaged file, and load(2) follows. The count of one
    // copy below shows that the damage is set aside once and not again for the second access.
    EXPECT_EQ(game.getSaveSlot(2)->getFlag("Story"), json());
    game.load(2);
    EXPECT_TRUE(game.getFlag("Story").is_null());
    game.setFlag("Story", 1);
    game.save(true);
    EXPECT_EQ(w.box(2)["{default}Story"], json(1));
    // Slot 0 is never loaded by this test, so its kept copy shows that starting the game reads
    // that box.
    int kept2 = 0, kept0 = 0;
    for (const auto& e : fs::directory_iterator(w.docs() / "boxes")) {
        auto name = e.path().filename().string();
        if (name.rfind("slot-2.corrupt-", 0) == 0) {
            ++kept2;
            EXPECT_EQ(coretest::readText(e.path()), R"({"{default}Story": tr)");
        }
        if (name.rfind("slot-0.corrupt-", 0) == 0) ++kept0;
    }
    EXPECT_EQ(kept2, 1);
    EXPECT_EQ(kept0, 1);
}

TEST(CoreFlags, GameTimersCountFramesAndSurviveSaveAndLoad) {
    coretest::GameWorld w(json::object(), {{"default", {{"fps", 60}}}});
    auto& game = w.start();
    game.load(1);
    int ended = 0;
    // The arguments are name, frames, iterations, paused and callback. At 60 frames a second, 90
    // frames are 1.5 seconds.
    Callbacks::Game_StartTimer("run", 90, 3, false, [&] { ++ended; });
    Callbacks::Game_StartTimer("run", 5);  // the running one stays
    Callbacks::Game_StartTimer("held", 50, json(), true);
    Callbacks::Game_StartTimer("zero", 0);
    Callbacks::Game_StartTimer("", 10);
    EXPECT_EQ(Callbacks::Game_GetRemainingTimeOnTimer("run", true), json(2.0));  // 1.5 s, rounded half up
    EXPECT_EQ(Callbacks::Game_GetRemainingTimeOnTimer("run", true, 1), json(1.5));
    EXPECT_EQ(Callbacks::Game_IsTimerActive("run"), json(true));
    EXPECT_TRUE(Callbacks::Game_IsTimerActive("nope").is_null());
    EXPECT_TRUE(Callbacks::Game_GetRemainingTimeOnTimer("nope").is_null());
    // The repeated "run" and the empty name added nothing, which leaves run, held and zero. A
    // timer of 0 frames is listed until the next frame ends it.
    EXPECT_EQ(Callbacks::Game_GetTimers().size(), 3u);

    w.frames(1);
    EXPECT_TRUE(Callbacks::Game_GetTimer("zero").is_null());
    EXPECT_GE(w.indexOf("event timer/ended"), 0);
    // One frame has already passed, so 90 - 61 leaves 29. In whole seconds 29 / 60 is about 0.48
    // and rounds to 0. The paused timer keeps its 50.
    w.frames(60);  // 29 frames left
    EXPECT_EQ(Callbacks::Game_GetRemainingTimeOnTimer("run"), json(29));
    EXPECT_EQ(Callbacks::Game_GetRemainingTimeOnTimer("run", true), json(0.0));
    EXPECT_EQ(Callbacks::Game_GetTimer("held")["remainingTime"], json(50));

    game.save(true);
    // Both timers are removed after the save, so what the load shows below must come from the box.
    Callbacks::Game_CancelTimer("run");
    Callbacks::Game_CancelTimer("held");
    game.load(1);
    json run = Callbacks::Game_GetTimer("run");
    // The restored timer takes its remaining 29 frames as its full time; the original 90 is not
    // kept. The paused state does survive.
    EXPECT_EQ(
        run,
        json({{"name", "run"}, {"time", 29}, {"remainingTime", 29}, {"iterations", 3}, {"paused", false}}));
    EXPECT_EQ(Callbacks::Game_GetTimer("held")["paused"], json(true));
    EXPECT_EQ(Callbacks::Game_GetTimer("held")["time"], json(50));
    // A restored timer has no callback; the original one never fires.
    w.frames(29);
    EXPECT_TRUE(Callbacks::Game_GetTimer("run").is_null());
    EXPECT_EQ(ended, 0);
    // The held timer has lost no frames so far, so it needs its full 50 once it is resumed.
    Callbacks::Game_ResumeTimer("held");
    w.frames(50);
    EXPECT_TRUE(Callbacks::Game_GetTimer("held").is_null());
}

TEST(CoreFlags, ATimerCallbackCanStartTheTimerAgain) {
    coretest::GameWorld w;
    auto& game = w.start();
    int rounds = 0;
    // The function captures itself by reference to pass itself on, so it and the counter must live
    // until the last round has fired.
    std::function<void()> again = [&] {
        if (++rounds < 3) game.timers().start("loop", 2, {}, false, again);
    };
    game.timers().start("loop", 2, {}, false, again);
    // Two frames a round end the timer at frames 2, 4 and 6. The third call starts nothing, so no
    // timer is left. If an ended timer were removed by name after its callback, the restarted one
    // would vanish and rounds would stop at 1.
    w.frames(6);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(game.timers().get("loop"), nullptr);
}

}  // namespace
