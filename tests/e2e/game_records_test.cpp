// The records office played through the game's own program: the keeper who guards his cabinets
// until he sees the sheriff's badge from the jail, his talk before and after it, his blinking, the
// two cabinets that let one record file out at a time and take it back, the sharp file that the
// jail's prisoner trades on, and the golden carrot and the lighter lying in the office.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

// Plays the office, its two cabinets and the rooms tied to them by script, then reads the dumps to
// see which files stand in their places. Two flags carry the state between rooms:
// SheriffBadgeShown opens the cabinets, and HoldingFile names the one file that is out, whichever
// cabinet it came from. The badge test earns the first flag by playing, while the cabinet tests
// set it beforehand with this line. Since HoldingFile outlives a change of room, the tests go back
// and forth and dump each cabinet again.
const std::string kRecordsBadgeShown = "setFlag SheriffBadgeShown true\n";

class RecordsOffice : public GameProgramTest {
  protected:
    // Whether each record file of the dumped cabinet is on show, in layout order.
    static std::vector<bool> filesShown(const json& dump) {
        // Only elements named file count, not the fileHotspot ones that are tapped. Both are in
        // layout order, so taking hotspot 2 shows up as a false in the second place: true, false,
        // true, true. A file without a visible entry counts as hidden.
        std::vector<bool> shown;
        for (const auto& e : dump["elements"])
            if (e["name"] == "file") shown.push_back(e.value("visible", false));
        return shown;
    }

    // Returns -1 for a missing element or a missing alpha, a value that neither of the expected
    // opacities, 0 and 1, can match.
    static double recordsAlphaOf(const json& dump, const std::string& name) {
        for (const auto& e : dump["elements"])
            if (e["name"] == name) return e.value("alpha", -1.0);
        return -1;
    }
};

// Having the badge in the inventory is not enough: with it already picked up, both cabinets are
// still refused, and they open only after it has been used on the keeper. That use takes the badge
// away and sets SheriffBadgeShown.
TEST_F(RecordsOffice, TheKeeperGuardsTheCabinetsUntilHeSeesTheBadgeFromTheJail) {
    // The sheriff is set asleep before the jail opens, as he would not let the badge go while
    // awake. Later the crowbar is tried on the keeper before the badge, so that the null flag
    // after it shows the wrong item left no trace.
    expectPlays("badge", at("jail", "setFlag SheriffAsleep true\n") + R"(tapElement badge
wait 300
expectItem badge
goto town2RecordsOffice
wait 600
tapElement recordsAM
waitUntil message Speech_RecordsKeeper_AuthorisedPeopleOnly 1000
tapElement recordsNZ
waitUntil message Speech_RecordsKeeper_AuthorisedPeopleOnly 1000
wait 300
expectScene town2RecordsOffice
tapElement recordsKeeper
waitUntil message Speech_RecordsKeeper_Welcome 3000
wait 600
expectAnswers 3
chooseAnswer 1
waitUntil message Speech_RecordsKeeper_WhatIKeep 3000
chooseAnswer 2
waitUntil message Speech_RecordsKeeper_LawmenOnly 3000
wait 600
expectAnswers 4
chooseAnswer 2
waitUntil message Speech_RecordsKeeper_BadgeCounts 3000
chooseAnswer 2
waitUntil message Speech_RecordsKeeper_LawmenOnly 3000
chooseAnswer 3
waitUntil message Speech_RecordsKeeper_LastTimeSomeoneBrowsed 3000
chooseAnswer 2
chooseAnswer 1
wait 600
expectAnswers 0
expectNoMessage
tapElement recordsKeeper
chooseAnswer 2
chooseAnswer 4
wait 600
expectAnswers 0
tapElement recordsKeeper
chooseAnswer 3
wait 600
expectAnswers 0
expectNoMessage
# Anything but the badge is taken without a word, and stays.
giveItem crowbar
useItem crowbar recordsKeeper
wait 300
expectNoMessage
expectItem crowbar
expectFlag SheriffBadgeShown null
useItem badge recordsKeeper
expectNoItem badge
expectFlag SheriffBadgeShown true
waitUntil message Speech_RecordsKeeper_ArentYouALittleShort 1000
tapElement recordsKeeper
waitUntil message Speech_RecordsKeeper_WelcomeSheriff 3000
chooseAnswer 1
waitUntil message Speech_RecordsKeeper_HowTheyAreFiled 3000
chooseAnswer 2
waitUntil message Speech_RecordsKeeper_ThickestFile 3000
chooseAnswer 1
waitUntil message Speech_RecordsKeeper_HowTheyAreFiled 3000
chooseAnswer 3
wait 600
expectAnswers 0
tapElement recordsAM
waitUntil scene town2RecordsOfficeRecordsAM 2000
expectPlaying bankCabinet
wait 600
tapHud back
waitUntil scene town2RecordsOffice 2000
wait 600
tapElement recordsNZ
waitUntil scene town2RecordsOfficeRecordsNZ 2000
wait 600
tapHud back
waitUntil scene town2RecordsOffice 2000
wait 600
tapElement door
waitUntil scene town2Outside 2000
)");
}

// Tapping another file's place while one is out asks first. Answer 2 keeps the file in hand;
// answer 1 puts it back but does not take the tapped one, so a further tap is needed for that.
TEST_F(RecordsOffice, OneFileIsOutAtATimeAcrossBothCabinetsAndGoesBackFromEither) {
    // The sharp file is put back once from its own cabinet and once from the other, where the
    // question works just the same. Dropping a file by hand is stricter: the fox file is ignored
    // at the N to Z hotspots and accepted on the background of A to M, where it belongs.
    expectPlays("files", at("town2RecordsOffice", kRecordsBadgeShown) + R"(tapElement recordsNZ
waitUntil scene town2RecordsOfficeRecordsNZ 2000
wait 600
dump nz0.json
tapElement fileHotspot 2
wait 300
expectItem sharpFile
expectFlag HoldingFile "sharp"
dump nz1.json
tapElement fileHotspot 3
waitUntil message Speech_Player_PutTheFileBackFirst 3000
chooseAnswer 2
wait 600
expectAnswers 0
expectItem sharpFile
expectNoItem villeFile
expectFlag HoldingFile "sharp"
tapElement fileHotspot 3
chooseAnswer 1
wait 300
expectNoItem sharpFile
expectNoItem villeFile
expectFlag HoldingFile null
dump nz2.json
tapElement fileHotspot 2
wait 300
tapHud back
waitUntil scene town2RecordsOffice 2000
wait 600
tapElement recordsAM
waitUntil scene town2RecordsOfficeRecordsAM 2000
wait 600
dump am0.json
tapElement fileHotspot 1
chooseAnswer 1
wait 300
expectNoItem sharpFile
expectNoItem batemanFile
expectFlag HoldingFile null
tapElement fileHotspot 2
wait 300
expectItem foxFile
expectFlag HoldingFile "fox"
dump am1.json
giveItem crowbar
useItem crowbar fileHotspot
wait 300
expectNoMessage
expectItem crowbar
goto town2RecordsOfficeRecordsNZ
wait 600
dump nz3.json
# The other cabinet's file is none of this one's business.
useItem foxFile fileHotspot
wait 300
expectNoMessage
expectItem foxFile
expectFlag HoldingFile "fox"
goto town2RecordsOfficeRecordsAM
wait 600
dump am2.json
useItem foxFile background
wait 300
expectNoItem foxFile
expectFlag HoldingFile null
dump am3.json
)");
    using Shown = std::vector<bool>;
    EXPECT_EQ(filesShown(dumped("nz0.json")), (Shown{true, true, true, true}));
    // The second hotspot was tapped, so the gap is in the second place.
    EXPECT_EQ(filesShown(dumped("nz1.json")), (Shown{true, false, true, true}));
    EXPECT_EQ(filesShown(dumped("nz2.json")), (Shown{true, true, true, true}));
    // The sharp file taken again and put back from the other cabinet: A to M never lacked one.
    EXPECT_EQ(filesShown(dumped("am0.json")), (Shown{true, true, true, true}));
    EXPECT_EQ(filesShown(dumped("am1.json")), (Shown{true, false, true, true}));
    // The fox file is out at this point, but its gap belongs to the other cabinet, so this one is
    // full.
    EXPECT_EQ(filesShown(dumped("nz3.json")), (Shown{true, true, true, true}));
    // The gap is still there after leaving and coming back, so it comes from kept state and not
    // from what was tapped during this visit.
    EXPECT_EQ(filesShown(dumped("am2.json")), (Shown{true, false, true, true}));
    EXPECT_EQ(filesShown(dumped("am3.json")), (Shown{true, true, true, true}));
}

// Once traded, the sharp file is in neither the inventory nor the cabinet, yet HoldingFile still
// says sharp. Putting it back therefore works from the flag alone: it clears the flag and refills
// the place, and the nail file gained from the trade stays with the player.
TEST_F(RecordsOffice, TheSharpFileGoesToThePrisonerAndItsPlaceStaysEmptyUntilPutBack) {
    // The badge flag and the sleeping sheriff are set together: the first opens the cabinet, the
    // second lets the prisoner accept the file. The wait of 3.7 seconds covers the delay before
    // his nail file comes.
    expectPlays("sharp",
                at("town2RecordsOfficeRecordsNZ", kRecordsBadgeShown + "setFlag SheriffAsleep true\n") +
                    R"(tapElement fileHotspot 2
wait 300
expectItem sharpFile
goto jail
wait 600
useItem sharpFile prisoner
expectNoItem sharpFile
waitUntil message Speech_Prisoner_ThanksForTheFile 3000
chooseAnswer 2
wait 3700
expectItem nailFile
goto town2RecordsOfficeRecordsNZ
wait 600
expectFlag HoldingFile "sharp"
dump gone.json
tapElement fileHotspot 4
waitUntil message Speech_Player_PutTheFileBackFirst 3000
chooseAnswer 1
wait 300
expectFlag HoldingFile null
expectNoItem sharpFile
expectItem nailFile
dump back.json
)");
    EXPECT_EQ(filesShown(dumped("gone.json")), (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(filesShown(dumped("back.json")), (std::vector<bool>{true, true, true, true}));
}

TEST_F(RecordsOffice, TheKeeperBlinksAndTheCarrotAndTheLighterAreThereOnce) {
    // The dumps fall about 550, 650, 850 and 2350 ms after entering, which is why the first wait
    // is shorter than the usual 600. The carrot's element is called goldenCarrot, but the item it
    // gives is goldenCarrot9, so the two checks use different names.
    expectPlays("office", kToPlay + "wait 1300\ngoto town2RecordsOffice\n" + R"(wait 550
dump b1.json
wait 100
dump b2.json
wait 200
dump b3.json
wait 1500
dump b4.json
tapElement goldenCarrot
wait 300
expectItem goldenCarrot9
expectHidden goldenCarrot
tapElement lighter
wait 300
expectItem lighter
expectHidden lighter
goto town2Outside
wait 300
goto town2RecordsOffice
wait 600
expectHidden goldenCarrot
expectHidden lighter
)");
    // Two blinks with open eyes between them, then open eyes again during the rest that follows.
    const double expected[] = {1, 0, 1, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(recordsAlphaOf(dumped("b" + std::to_string(i + 1) + ".json"), "blink"), expected[i])
            << "dump " << i + 1;
}

}  // namespace
