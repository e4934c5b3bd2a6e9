// The saloon's back rooms played through the game itself: the cellar barrel and its spare seal, the
// piano's noises and the recipe inside it, the poker table's chips and cards, and the ways between
// the hallway, the poker room and the close-ups. The bar, the main room, the alley and the shop
// are other rooms: what they would give is given here with giveItem and setFlag.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

// Plays each puzzle by script and takes the exit code as the verdict, with the error text printed
// on failure; dumps are read afterwards where flags or channels have to be compared as a whole.
// ASSERT guards the exit code where such reading follows, and EXPECT is enough where nothing does.
// The rooms share their state through flags in the save: the barrel's plug, the music's level, the
// cards and chips, and the previous scene that the back button leads to. Many tests set these
// flags before entering a room to start from a known position.
class SaloonBackRooms : public GameProgramTest {
  protected:
    // A new game, then straight to the room.
    static std::string startIn(const std::string& alias) {
        // The alias serves both as the target of goto and as the scene name expected after it, so
        // it must be a name that both commands know. The check makes a wrong start fail here and
        // not somewhere in the puzzle.
        return kToPlay + "wait 1300\ngoto " + alias + "\nwait 700\nexpectScene " + alias + "\n";
    }
    // Reads a dump from the test's own directory, which is why it is not static like startIn.
    json flagsIn(const std::string& dumpFile) { return json::parse(readFile(dir_ / dumpFile))["flags"]; }
};

TEST_F(SaloonBackRooms, TheScrewdriverUnplugsTheBarrelFromEitherViewAndAgainOnceTheBarPlugsIt) {
    // After unplugging in the close-up, the previous scene is still the cellar, so the back button
    // does not return to the plugged view. SaloonBarrelUnplugged can go back to false, which the
    // script does by hand to stand for the barman's walk. The screwdriver is kept each time, since
    // the barrel may need it again.
    Result r =
        play("cellar.txt", startIn("saloonCellar") + R"(expectFlag game-previousSceneName "alleyNearSaloon"
expectHidden unplugged
giveItem screwdriver
giveItem pokerChip
# Another item does nothing to the barrel and shows no refusal
useItem pokerChip barrel
wait 300
expectFlag SaloonBarrelUnplugged null
expectNoMessage
expectHidden unplugged
tapElement barrel
waitUntil scene saloonCellarBarrel 2000
wait 700
expectFlag game-previousSceneName "saloonCellar"
# A spare seal lies at the barrel's foot, for the taking once
tapElement rubberSeal
wait 1500
expectItem rubberSeal
useItem pokerChip pipe
wait 300
expectScene saloonCellarBarrel
expectFlag SaloonBarrelUnplugged null
useItem screwdriver pipe
waitUntil scene saloonCellarBarrelUnplugged 2000
expectFlag SaloonBarrelUnplugged true
expectFlag SaloonBarrelHasBeenUnplugged true
expectItem screwdriver
wait 700
expectFlag game-previousSceneName "saloonCellar"
tapHud back
waitUntil scene saloonCellar 2000
wait 700
expectVisible unplugged
tapElement barrel
waitUntil scene saloonCellarBarrelUnplugged 2000
wait 700
# The barman's walk plugs it again; the cellar's own barrel then takes the screwdriver
setFlag SaloonBarrelUnplugged false
goto saloonCellar
wait 700
expectHidden unplugged
useItem screwdriver barrel
wait 100
expectFlag SaloonBarrelUnplugged true
expectVisible unplugged
expectPlaying cellarUnplugPipe
expectItem screwdriver
wait 700
# Already unplugged: nothing more happens, and the barrel shows the unplugged view
useItem screwdriver barrel
wait 300
expectNoMessage
expectScene saloonCellar
tapElement barrel
waitUntil scene saloonCellarBarrelUnplugged 2000
wait 700
goto saloonCellarBarrel
wait 700
expectHidden rubberSeal
)");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// The right order is 3, 6, 1, 2, 5, 4. The first attempt ends in 1 instead of 4, and the complete
// sequence played straight after it must still open the piano, with no reset between them.
TEST_F(SaloonBackRooms, ThePianoOpensOnTheLastSixNoisesAndKeepsTheMusicAtHalfWhileItIsPlayed) {
    // Entering keeps the level of 0.8 in music-originalVolume and plays at half, 0.4; going on to
    // the open piano restores 0.8 and removes the kept value. Between the last key and that change
    // of scene the previous scene already reads saloonPianoOpen, which is what the back button
    // then follows.
    Result r = play("piano.txt", kToPlay + R"(wait 1300
setFlag audio-volume-music 0.8
goto saloonPiano
wait 700
expectScene saloonPiano
expectFlag game-previousSceneName "saloon"
expectFlag audio-volume-music 0.4
expectFlag music-originalVolume 0.8
tapElement key 3
expectPlaying saloonCough
wait 300
# Five right and a wrong sixth: shut
tapElement key 6
tapElement key 1
tapElement key 2
tapElement key 5
tapElement key 1
wait 600
expectFlag SaloonPianoOpened null
expectScene saloonPiano
# The right six after them open it: only the last six count
tapElement key 3
tapElement key 6
tapElement key 1
tapElement key 2
tapElement key 5
tapElement key 4
expectFlag SaloonPianoOpened true
expectPlaying saloonYawn
dump solved.json
expectFlag game-previousSceneName "saloonPianoOpen"
expectScene saloonPiano
waitUntil scene saloonPianoOpen 1000
expectPlaying saloonPianoOpen
expectFlag game-previousSceneName "saloon"
expectFlag audio-volume-music 0.8
expectFlag music-originalVolume null
# The barman's lost recipe was in the piano all along
wait 700
tapElement recipe
wait 1500
expectItem recipe
goto saloonPianoOpen
wait 700
expectHidden recipe
)");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The key that opened the piano went dark again when it was let go.
    int keys = 0;
    const json solved = json::parse(readFile(dir_ / "solved.json"));
    for (const auto& element : solved["elements"])
        if (element["name"] == "key") {
            ++keys;
            // A bound and not an exact 0, so that a faint remainder of opacity on a released key
            // is allowed.
            EXPECT_LT(element["alpha"].get<double>(), 0.05) << element;
        }
    // Without this count a dump holding no keys at all would pass the loop unnoticed.
    EXPECT_EQ(keys, 6);
}

TEST_F(SaloonBackRooms, TheBackButtonDuringTheOpeningWaitLeadsToTheOpenPiano) {
    // Taps back at once after the sixth key, inside the short wait before the piano opens. The
    // further second and the second scene check make sure that the pending change of scene does
    // not move the player on from the open piano.
    Result r = play("pianoBack.txt", startIn("saloonPiano") + R"(tapElement key 3
tapElement key 6
tapElement key 1
tapElement key 2
tapElement key 5
tapElement key 4
tapHud back
waitUntil scene saloonPianoOpen 1000
wait 1000
expectScene saloonPianoOpen
expectFlag SaloonPianoOpened true
)");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// With a kept level already in the save, entering must leave both values alone. Halving again
// would give 0.2 and keep 0.4 as the original, and the music would then come back at 0.4 instead
// of 0.8.
TEST_F(SaloonBackRooms, APianoVisitThatNeverEndedDoesNotHalveTheMusicForGood) {
    // The game was closed at the piano: the halved level and the kept one are both in the slot.
    Result r = play("pianoAgain.txt", kToPlay + R"(wait 1300
setFlag audio-volume-music 0.4
setFlag music-originalVolume 0.8
goto saloonPiano
wait 700
expectFlag audio-volume-music 0.4
expectFlag music-originalVolume 0.8
goto saloonPokerRoom
wait 700
expectFlag audio-volume-music 0.8
)");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(SaloonBackRooms, TheCardsStartAtRandomAndKeepTheirSides) {
    // The seed fixes how the cards fall, so the run can be repeated. The table is left and entered
    // again between the dumps, so a second shuffle on entry would show as a difference.
    Result r = play("cards.txt", startIn("saloonPokerRoomTable") + R"(dump first.json
goto saloonPokerRoom
wait 700
tapElement table
waitUntil scene saloonPokerRoomTable 2000
wait 700
dump second.json
)",
                    {"--seed", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json first = flagsIn("first.json"), second = flagsIn("second.json");
    for (int card = 1; card <= 6; ++card) {
        std::string flag = "SaloonPokerTable_Card" + std::to_string(card) + "_Flipped";
        // Has to come before the lookups below, because indexing a json object that is not const
        // adds a null entry for a missing key.
        ASSERT_TRUE(first.contains(flag)) << flag;
        EXPECT_TRUE(first[flag] == "yes" || first[flag] == "no") << flag << " " << first[flag];
        EXPECT_EQ(first[flag], second[flag]) << flag;
    }
    // The chips stand on their own spots, written back at the first visit.
    const std::pair<const char*, int> spots[] = {
        {"red", 1}, {"blue", 2}, {"purple", 3}, {"yellow", 4}, {"green", 5}};
    // The colour completes the flag's name, so red gives SaloonPokerTable_Chipred. Green has its
    // spot 5 from the start, although that chip is not on the table yet.
    for (auto [colour, spot] : spots)
        EXPECT_EQ(first[std::string("SaloonPokerTable_Chip") + colour], spot) << colour;
    // No card or chip has been touched in this run, and the result flag appears only once
    // something is moved.
    EXPECT_FALSE(first.contains("SaloonPokerTableChipsCorrect")) << "a check ran at load";
}

TEST_F(SaloonBackRooms, ChipsAndCardsInTheirOrderWithTheGreenChipBackGiveTheCarrot) {
    // All cards face up to begin with; the solution turns the first and the third over.
    std::string cards;
    // Setting the six cards before the first visit replaces the random start, which would make the
    // element numbers in the script unpredictable. The quotes belong to the value, as these flags
    // hold strings.
    for (int card = 1; card <= 6; ++card)
        cards += "setFlag SaloonPokerTable_Card" + std::to_string(card) + "_Flipped \"no\"\n";
    // Element numbers count what is shown, in layout order, and not spots: red stays chip 1
    // wherever it moves. From red 1, blue 2, purple 3, yellow 4, green 5 the swaps red with blue,
    // red with yellow, and green with purple lead to blue 1, yellow 2, green 3, red 4, purple 5.
    // Tapping the same chip twice only drops the selection. After the solution the first face
    // shown is card 2, hence the check of that card when card 1 is tapped.
    Result r = play("table.txt", kToPlay + "wait 1300\n" + cards + R"(goto saloonPokerRoom
wait 700
expectFlag game-previousSceneName "saloonHallway"
expectHidden goldenCarrot
tapElement table
waitUntil scene saloonPokerRoomTable 2000
wait 700
expectFlag game-previousSceneName "saloonPokerRoom"
expectHidden goldenCarrot
# Card 1 turns over; the shown faces are then cards 2 to 6, so the second shown is card 3
tapElement card 1
expectFlag SaloonPokerTable_Card1_Flipped "yes"
expectFlag SaloonPokerTableCardsCorrect false
tapElement card 2
expectFlag SaloonPokerTable_Card3_Flipped "yes"
expectFlag SaloonPokerTableCardsCorrect true
expectFlag SaloonPokerTableChipsCorrect false
# A back turns up again, and down once more
tapElement cardBack 1
expectFlag SaloonPokerTable_Card1_Flipped "no"
expectFlag SaloonPokerTableCardsCorrect false
tapElement card 1
expectFlag SaloonPokerTableCardsCorrect true
# The shown chips in layout order: red, blue, purple, yellow (green is missing)
tapElement chip 1
expectPlaying saloonPokerChipSelect
tapElement chip 1
expectFlag SaloonPokerTable_Chipred 1
tapElement chip 1
tapElement chip 2
expectFlag SaloonPokerTable_Chipred 2
expectFlag SaloonPokerTable_Chipblue 1
tapElement chip 1
tapElement chip 4
expectFlag SaloonPokerTable_Chipred 4
expectFlag SaloonPokerTable_Chipyellow 2
expectFlag SaloonPokerTableChipsCorrect false
expectFlag SaloonPokerTableComplete null
# Another item on the table does nothing and shows no refusal
giveItem screwdriver
useItem screwdriver background
wait 300
expectNoMessage
expectItem screwdriver
giveItem pokerChip
useItem pokerChip background
wait 100
expectNoItem pokerChip
expectFlag SaloonPokerChipReplaced true
expectFlag SaloonPokerTableComplete null
# Green is back on spot 5 and purple on its spot 3: one swap
tapElement chip 5
tapElement chip 3
expectFlag SaloonPokerTable_Chipgreen 3
expectFlag SaloonPokerTable_Chippurple 5
expectFlag SaloonPokerTableChipsCorrect true
expectFlag SaloonPokerTableComplete true
expectPlaying shopTradeShow
# Solved: chips and cards stay as they are
tapElement card 1
expectFlag SaloonPokerTable_Card2_Flipped "no"
tapElement chip 1
tapElement chip 2
expectFlag SaloonPokerTable_Chipred 4
wait 2100
expectVisible goldenCarrot
tapHud back
waitUntil scene saloonPokerRoom 2000
wait 700
expectVisible goldenCarrot
tapElement table
waitUntil scene saloonPokerRoomTable 2000
wait 700
tapElement goldenCarrot
wait 500
expectItem goldenCarrot4
goto saloonPokerRoom
wait 700
expectHidden goldenCarrot
)");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(SaloonBackRooms, TheGreenChipReturnedToItsSpotCompletesARightTableAtOnce) {
    // Green is given spot 3 in advance, so once red and purple have changed places the chips
    // already count as correct while green is still missing. Completion waits for the chip itself.
    // It is dropped on a card here and not on the background, so both targets are covered between
    // the two table tests.
    Result r = play("chipLast.txt", kToPlay + R"(wait 1300
setFlag SaloonPokerTable_Card1_Flipped "yes"
setFlag SaloonPokerTable_Card2_Flipped "no"
setFlag SaloonPokerTable_Card3_Flipped "yes"
setFlag SaloonPokerTable_Card4_Flipped "no"
setFlag SaloonPokerTable_Card5_Flipped "no"
setFlag SaloonPokerTable_Card6_Flipped "no"
setFlag SaloonPokerTable_Chipblue 1
setFlag SaloonPokerTable_Chipyellow 2
setFlag SaloonPokerTable_Chipgreen 3
setFlag SaloonPokerTable_Chipred 5
setFlag SaloonPokerTable_Chippurple 4
goto saloonPokerRoomTable
wait 700
# The shown chips: red, blue, purple, yellow; red and purple change places
tapElement chip 1
tapElement chip 3
expectFlag SaloonPokerTable_Chipred 4
expectFlag SaloonPokerTableChipsCorrect true
expectFlag SaloonPokerTableCardsCorrect true
expectFlag SaloonPokerTableComplete null
expectHidden goldenCarrot
giveItem pokerChip
useItem pokerChip card
wait 100
expectFlag SaloonPokerTableComplete true
)");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(SaloonBackRooms, TheHallwayLeadsToThePokerRoomAndTheCloseUpsLeadBack) {
    // The jumps to the painting and the open piano do not come from the saloon, yet both must name
    // it as the previous scene. That is the room's own way back and not simply the last scene
    // visited.
    Result r = play("ways.txt", startIn("saloonHallway") + R"(expectFlag game-previousSceneName "saloon"
tapElement clubDoor
waitUntil scene saloonZodiac 2000
wait 700
dump club.json
tapElement hallwayDoor
waitUntil scene saloonHallway 2000
wait 700
dump hallway.json
tapElement pokerRoomDoor
waitUntil scene saloonPokerRoom 2000
wait 700
tapElement drinkPoster
waitUntil scene saloonPokerRoomDrinkPoster 2000
wait 700
tapElement poster
expectMessage Description_SaloonDrinkPoster_Poster
tapHud back
waitUntil scene saloonPokerRoom 2000
wait 700
tapElement door
waitUntil scene saloonHallway 2000
goto saloonPainting
wait 700
expectFlag game-previousSceneName "saloon"
tapElement painting
expectMessage Description_SaloonPainting_Painting
goto saloonPianoOpen
wait 700
expectFlag game-previousSceneName "saloon"
)");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The club's singer gives the music back to the game's own soundtrack in the hallway.
    auto music = [this](const char* dumpFile) {
        // Collects the sound of every channel, so the comparisons below fail if the singer and the
        // soundtrack play together or if some other sound is still running.
        std::vector<std::string> playing;
        const json state = json::parse(readFile(dir_ / dumpFile));
        for (const auto& channel : state["channels"]) playing.push_back(channel["sound"].get<std::string>());
        return playing;
    };
    EXPECT_EQ(music("club.json"), std::vector<std::string>{"franc"});
    EXPECT_EQ(music("hallway.json"), std::vector<std::string>{"soundtrack"});
}

}  // namespace
