// The opening cutscene as a new player meets it: a first launch plays the whole 69 seconds, panels
// and captions in their turn, the knocks, nothing a tap can skip, and it ends in front of the
// saloon with the note's flag set and the HUD back.
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

using GameOpening = GameProgramTest;

TEST_F(GameOpening, AFirstLaunchPlaysTheWholeCutsceneAndEndsInFrontOfTheSaloon) {
    // Each wait on a panel keeps the script on the cutscene's own clock; the dumps fall inside a
    // caption (or between two) with hundreds of milliseconds to spare.
    Result r = play("opening.txt", kToPlay + R"(waitUntil scene openingCutscene 3000
expectVisible teacher
expectHidden teacherMouthO
expectHidden varn1
expectVisible topBar
expectVisible bottomBar
dump start.json
waitUntil visible teacherMouthO 1500
wait 300
dump brod1.json
expectPlaying openingCutsceneBrod1
waitUntil visible varn1 1000
wait 400
dump between.json
tap 240 160
tapElement varn1
key back
expectScene openingCutscene
waitUntil visible varn1Arm 1500
expectPlaying openingCutsceneArmRaise
waitUntil visible varn2 4000
waitUntil visible varn2Mouth 1500
wait 300
dump response.json
waitUntil visible varn3 3000
expectHidden varn2
expectHidden varn1
waitUntil visible varn3Eye 1500
expectPlaying openingCutsceneWink
waitUntil visible varn4 12000
wait 7300
dump zoomed.json
waitUntil visible rooneyDoor 4000
waitUntil visible rooneyKnock2 3000
expectPlaying openingCutsceneDoorKnock
waitUntil visible rooneyKnock1 300
expectVisible rooneyDoor
wait 1200
dump knock.json
waitUntil visible rooneyDoorOpen 9000
waitUntil visible rooneyShownNote 1000
expectVisible rooneyEyes
expectHidden rooneyShownNote2
wait 200
dump eyes1.json
wait 2700
dump eyes2.json
wait 300
dump eyes3.json
waitUntil visible rooneyAngry 5000
expectPlaying openingCutsceneRooneyAnger
waitUntil visible townNote 8000
expectVisible townLight
wait 300
dump note1.json
waitUntil scene outsideSaloon 16000
expectFlag OpeningCutsceneJustShown true
wait 350
dump street.json
expectPlaying soundtrack
expectScene outsideSaloon
)");
    ASSERT_EQ(r.exitCode, 0) << r.err;

    json start = dumped("start.json");
    EXPECT_FALSE(start["hud"]["visible"].get<bool>()) << "the HUD stays off while the cutscene plays";
    EXPECT_TRUE(start["hud"]["buttons"].empty()) << "no back button: nothing leads out";
    EXPECT_EQ(subtitles(start), "");
    EXPECT_EQ(subtitles(dumped("brod1.json")), "Now, class... a question!");
    EXPECT_EQ(subtitles(dumped("between.json")), "") << "a caption lasts its second, then the line is empty";
    EXPECT_EQ(subtitles(dumped("response.json")), "Golden carrots, ma'am!");
    EXPECT_EQ(subtitles(dumped("knock.json")), "Coming, coming!");
    EXPECT_EQ(subtitles(dumped("note1.json")), "Dear townsfolk,");

    // The fourth view has zoomed in to twice its size, its picture still filling the screen.
    json zoom = element(dumped("zoomed.json"), "varn4")["bounds"];
    ASSERT_EQ(zoom.size(), 4u);
    EXPECT_NEAR(zoom[2].get<double>() - zoom[0].get<double>(), 2 * 570, 2);
    EXPECT_LE(zoom[0].get<double>(), 0);
    EXPECT_GE(zoom[2].get<double>(), 480);

    // The man's eyes run 3 units left along the note, jump back and run left again.
    auto eyesX = [&](const char* file) {
        return element(dumped(file), "rooneyEyes")["bounds"][0].get<double>();
    };
    double before = eyesX("eyes1.json"), read = eyesX("eyes2.json"), back = eyesX("eyes3.json");
    EXPECT_NEAR(before - read, 3, 0.5);
    EXPECT_NEAR(back, before, 0.5);

    json street = dumped("street.json");
    EXPECT_TRUE(street["hud"]["visible"].get<bool>()) << "the HUD is back soon after the cut";
}

TEST_F(GameOpening, LeavingForTheMenuAndComingBackPlaysItAgainFromTheStart) {
    Result r = play("again.txt", kToPlay + R"(waitUntil scene openingCutscene 3000
waitUntil visible varn1Arm 4000
key escape
waitUntil scene mainMenu 3000
wait 400
tapElement play
waitUntil scene openingCutscene 3000
expectVisible teacher
expectHidden varn1
expectHidden varn1Arm
expectFlag OpeningCutsceneJustShown null
waitUntil visible varn1 2500
)");
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(GameOpening, LeavingForTheMenuRightAfterTheCutKeepsTheHudOffTheMenu) {
    // The HUD comes back a moment after the cut; a player who is at the menu by then must not get
    // it over the menu.
    Result r = play("cut.txt", kToPlay + R"(waitUntil scene openingCutscene 3000
waitUntil scene outsideSaloon 72000
key escape
waitUntil scene mainMenu 1000
wait 500
dump menu.json
)");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(dumped("menu.json")["hud"]["visible"].get<bool>());
}

}  // namespace
