// The club behind the saloon and the rabbit hole behind the house's mirror, played through the
// game's own program: the singer's record, his talk to every end and his song taken up again, the
// numeral lock on the closet door, the three-key guitar case, the wall that grows a line a ride and
// the desk's six switches.
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

class ClubRooms : public GameProgramTest {
  protected:
    static json clubElement(const json& dump, const std::string& name) {
        for (const auto& e : dump["elements"])
            if (e.value("name", "") == name) return e;
        return nullptr;
    }
};

// The singer is stopped only while he sings; each way out of his talk starts the same record again.
const std::string kClubScratch =
    "waitUntil visible franc1 1000\n"
    "tapElement franc1\n"
    "expectFlag ZodiacFrancPlaying false\n"
    "expectVisible francAngry\n"
    "expectVisible mic2\n"
    "expectHidden mic\n"
    "expectNotPlaying franc\n"
    "tapElement franc1\n"
    "waitUntil message Speech_Franc_WhoStoppedMyRecord 2500\n"
    "expectHidden francAngry\n";

const std::string kClubSinging =
    "wait 300\n"
    "expectAnswers 0\n"
    "expectFlag ZodiacFrancPlaying true\n"
    "expectPlaying franc\n"
    "expectVisible mic\n"
    "expectHidden mic2\n";

TEST_F(ClubRooms, TheSingerStopsTalksAndSingsOn) {
    expectPlays(
        "singer",
        at("saloonHallway") + "tapElement clubDoor\nwait 700\n" + R"(expectScene saloonZodiac
expectFlag ZodiacFrancPlaying true
expectPlaying franc
expectNotPlaying soundtrack
expectHidden francAngry
expectHidden mic2
)" + kClubScratch +
            R"(chooseAnswer 1
waitUntil message Speech_Franc_IAmTheStar 3000
chooseAnswer 1
waitUntil message Speech_Franc_TheDoor 3000
chooseAnswer 1
waitUntil message Speech_Franc_IAmTheStar 3000
chooseAnswer 2
)" + kClubSinging +
            kClubScratch + R"(chooseAnswer 2
waitUntil message Speech_Franc_TheDoor 3000
chooseAnswer 2
)" + kClubSinging +
            kClubScratch + "chooseAnswer 3\n" + kClubSinging +
            R"(# The closet and the locks keep the record going; the hallway takes the saloon's tune back.
tapElement door
wait 700
expectScene saloonZodiacDoorLock
expectPlaying franc
expectNotPlaying soundtrack
key back
wait 700
expectScene saloonZodiac
tapElement hallwayDoor
wait 700
expectScene saloonHallway
expectPlaying soundtrack
expectNotPlaying franc
)");
}

TEST_F(ClubRooms, TheSingerSilencedAndLeftStartsAgainOnTheNextVisit) {
    expectPlays("singerLeft", at("saloonZodiac") + kClubScratch + R"(chooseAnswer 3
wait 300
expectFlag ZodiacFrancPlaying true
)" + kClubScratch + R"(goto saloonZodiacCloset
wait 700
expectPlaying franc
expectNotPlaying soundtrack
goto saloonZodiac
wait 700
)" + kClubSinging);
}

// Eight numerals from a known row: every slot turns i, v, x and round; only the right row opens.
TEST_F(ClubRooms, TheNumeralDoorOpensOnItsRowOnly) {
    std::string fromAllI;
    for (int slot = 1; slot <= 8; ++slot)
        fromAllI += "setFlag SaloonZodiacDoor_slot" + std::to_string(slot) + " \"i\"\n";
    auto taps = [](int slot, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += "tapElement slot" + std::to_string(slot) + "\nwait 50\n";
        return out;
    };
    expectPlays("doorLock", at("saloonZodiacDoorLock", fromAllI) + taps(1, 4) +
                                R"(expectFlag SaloonZodiacDoor_slot1 "v"
)" + taps(2, 2) + taps(4, 1) + taps(8, 1) +
                                R"(expectFlag SaloonZodiacDoor_slot8 "v"
expectFlag SaloonZodiacDoorUnlocked null
wait 700
expectScene saloonZodiacDoorLock
goto saloonZodiac
wait 700
tapElement door
wait 700
expectScene saloonZodiacDoorLock
expectFlag SaloonZodiacDoor_slot2 "x"
)" + taps(8, 1) + R"(expectFlag SaloonZodiacDoorUnlocked true
waitUntil scene saloonZodiacCloset 1500
wait 600
expectPlaying franc
# The red shirt at the rail's left end.
tap 35 130
expectMessage Description_SaloonZodiacCloset_Costumes
tapElement crowbar
wait 300
expectItem crowbar
key back
wait 700
expectScene saloonZodiac
tapElement door
wait 700
expectScene saloonZodiacCloset
expectHidden crowbar
)");
}

// The numerals start at random, once: the same row on the next visit and after loading.
TEST_F(ClubRooms, TheNumeralsKeepTheirRandomStart) {
    Result r = play("numerals.txt", "seed 7\n" + at("saloonZodiacDoorLock") +
                                        "dump first.json\ngoto saloonZodiac\nwait 700\n"
                                        "tapElement door\nwait 700\nsave\nload 1\nwait 700\n"
                                        "goto saloonZodiacDoorLock\nwait 700\ndump second.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json first = dumped("first.json"), second = dumped("second.json");
    for (int slot = 1; slot <= 8; ++slot) {
        const std::string flag = "SaloonZodiacDoor_slot" + std::to_string(slot);
        const json numeral = first["flags"][flag];
        EXPECT_TRUE(numeral == "i" || numeral == "v" || numeral == "x") << flag << " " << numeral;
        EXPECT_EQ(second["flags"][flag], numeral) << flag;
        int shown = 0;
        for (const auto& e : first["elements"])
            if (e.value("name", "") == "slot" + std::to_string(slot) && e.value("visible", false)) ++shown;
        EXPECT_EQ(shown, 1) << flag;
    }
}

// Three keys from three rooms, in any order and on different visits; anything else does not fit.
TEST_F(ClubRooms, TheGuitarCaseTakesItsThreeKeys) {
    expectPlays("guitarCase",
                at("saloonZodiac", "giveItem guitarKey2\ngiveItem token\n") + R"(tapElement guitarCase
wait 700
expectScene saloonZodiacGuitarCaseLock
expectPlaying franc
expectHidden key1
expectHidden key2
expectHidden key3
useItem token background
wait 300
expectItem token
expectNoMessage
useItem guitarKey2 background
wait 300
expectNoItem guitarKey2
expectFlag GuitarKey2Placed true
expectVisible key2
expectFlag ZodiacGuitarCaseUnlocked null
key back
wait 700
giveItem guitarKey3
giveItem guitarKey1
tapElement guitarCase
wait 700
expectVisible key2
expectHidden key1
useItem guitarKey3 background
wait 300
expectVisible key3
expectFlag ZodiacGuitarCaseUnlocked null
useItem guitarKey1 background
wait 100
expectFlag ZodiacGuitarCaseUnlocked true
waitUntil scene saloonZodiacGuitarCaseOpen 1500
wait 600
expectNoItem guitarKey1
expectNoItem guitarKey3
tapElement hammer
wait 300
expectItem hammer
key back
wait 700
expectScene saloonZodiac
tapElement guitarCase
wait 700
expectScene saloonZodiacGuitarCaseOpen
expectHidden hammer
)");
}

// Dropped items in the club itself get the generic refusal and stay held.
TEST_F(ClubRooms, TheClubRefusesDroppedItems) {
    expectPlays("clubRefuses", at("saloonZodiac", "giveItem guitarKey1\n") + R"(useItem guitarKey1 guitarCase
wait 300
expectMessage Description_Generic_ItemDoesntWork
expectItem guitarKey1
expectFlag GuitarKey1Placed null
)");
}

// The wall's first visit: the question once, text 1 faded to full view a second after arriving.
TEST_F(ClubRooms, TheRabbitHoleWallAsksOnceAndGrowsWithTheRides) {
    Result r = play("wall.txt", at("rabbitHole") + R"(expectMessage Description_RabbitHole_Wall1
expectFlag RabbitHoleQuestionSeen true
waitUntil flag RabbitHoleText1Seen true 2500
skipMessage
# The painted panel's right-hand edge.
tap 305 100
expectMessage Description_RabbitHole_Wall1
goto rabbitHoleDeskCode
wait 700
setFlag ArcadeMachineTravelCount 2
goto rabbitHole
wait 300
expectNoMessage
waitUntil flag RabbitHoleText3Seen true 2500
wait 100
dump third.json
tapElement wall
expectMessage Description_RabbitHole_Wall3
expectFlag ArcadeTravelComplete null
setFlag ArcadeMachineTravelCount 7
goto rabbitHoleDeskCode
wait 700
goto rabbitHole
expectFlag ArcadeTravelComplete true
waitUntil flag RabbitHoleText5Seen true 2500
tapElement wall
expectMessage Description_RabbitHole_Wall5
)");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json third = dumped("third.json");
    for (int stage = 2; stage <= 5; ++stage) {
        const json text = clubElement(third, "text" + std::to_string(stage));
        ASSERT_TRUE(text.is_object()) << stage;
        EXPECT_DOUBLE_EQ(text["alpha"].get<double>(), stage == 3 ? 1.0 : 0.0) << stage;
    }
}

// The arcade machine rides to the house's bathroom, one stage on per ride; the way back out of the
// hole is the mirror the player came through.
TEST_F(ClubRooms, TheArcadeMachineRidesHomeAndTheHoleLeadsBackToTheMirror) {
    expectPlays("arcade", at("rabbitHole") + R"(tapElement arcadeMachine
wait 700
expectScene rabbitHoleArcadeMachine
tapElement screen
wait 700
expectScene houseBathroom
expectFlag ArcadeMachineTravelCount 1
expectFlag HasTravelledThroughTheArcadeMachine true
goto rabbitHole
wait 600
key back
wait 700
expectScene houseBathroomMirror
)");
}

// Six switches from all down: only 0 0 1 0 1 0 opens the desk, whose press then leads straight in.
TEST_F(ClubRooms, TheDeskOpensOnItsSwitchesOnly) {
    expectPlays("desk", at("rabbitHole") + R"(# The desk's right-hand end, as drawn.
tap 285 260
wait 700
expectScene rabbitHoleDeskCode
expectFlag RabbitHoleDesk_slot1 "0"
expectFlag RabbitHoleDesk_slot6 "0"
tapElement slot1
expectFlag RabbitHoleDesk_slot1 "1"
tapElement slot3
tapElement slot5
wait 700
expectScene rabbitHoleDeskCode
expectFlag RabbitHoleDeskOpen null
tapElement slot1
expectFlag RabbitHoleDesk_slot1 "0"
expectFlag RabbitHoleDeskOpen true
waitUntil scene rabbitHoleDeskOpen 1500
wait 600
key back
wait 700
expectScene rabbitHole
tapElement desk
wait 700
expectScene rabbitHoleDeskOpen
)");
}

}  // namespace
