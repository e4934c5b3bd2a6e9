// The bank and the desert played through the game's own program: the nine-stick safe with its key
// (the pattern of the code behind the alley wall, up for 1), its random start kept across visits,
// the cashier's talk, the rum the bank will not have, the manual that asks for the code, and the
// desert's flowers, scissors and cactus.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

// Drives the bank and desert rooms with scripts: at supplies the opening lines for a room plus any
// set-up, and the rest taps, waits and checks flags, items, messages and scenes in order. Two
// tests also dump the state as JSON and read it back after the run, one to compare two visits and
// one to count an item.
class BankRooms : public GameProgramTest {
  protected:
};

// Every stick down: a 0 found in the flags stays 0 at load.
std::string bankSticksDown() {
    std::string out;
    // The flags count from 1, so k = 3 gives "setFlag BankSafeStick_3_Pressed 0". Without a known
    // start the random draw would decide what each tap in the safe test does.
    for (int k = 1; k <= 9; ++k) out += "setFlag BankSafeStick_" + std::to_string(k) + "_Pressed 0\n";
    return out;
}

// From all down, taps on 2, 4, 6, 8 and 9 raise exactly those sticks; tapping a hole toggles its
// stick too. The row alone sets only the code flag. Hole 9 then spoils the row, so the inserted
// key will not turn until stick 9 is raised again. Once the safe is open, stick 1 no longer moves.
TEST_F(BankRooms, TheSticksChimeAloneAndOpenTheSafeOnlyWithTheKey) {
    expectPlays("safe", at("bankSafe", bankSticksDown()) + R"(expectHidden key
expectFlag BankSafeStick_1_Pressed 0
tapIndexed stick 2
tapIndexed stick 4
tapIndexed hole 6
tapIndexed stick 8
expectFlag BankSafeCodeEnteredCorrectly false
tapIndexed stick 9
expectFlag BankSafeStick_9_Pressed 1
expectFlag BankSafeCodeEnteredCorrectly true
expectPlaying bankSafeCorrectSequence
wait 1000
expectFlag BankSafeOpened null
expectScene bankSafe
tapIndexed hole 9
expectFlag BankSafeCodeEnteredCorrectly false
giveItem safeKey
useItem safeKey keyHole
expectNoItem safeKey
expectFlag BankSafeKeyInserted true
expectVisible key
tapElement key
waitUntil message Speech_Player_KeyWontTurn 2000
expectFlag BankSafeOpened null
wait 2500
tapIndexed stick 9
tapElement key
expectFlag BankSafeOpened true
waitUntil scene bankSafeOpen 2000
goto bank
wait 600
tapElement safe
waitUntil scene bankSafeOpen 2000
goto bankSafe
wait 600
tapIndexed stick 1
expectFlag BankSafeStick_1_Pressed 0
)");
}

TEST_F(BankRooms, TheSticksRandomStartIsKeptOnEveryVisit) {
    expectPlays("random", at("bankSafe", "seed 11\n") + R"(dump first.json
goto bank
wait 600
goto bankSafe
wait 600
dump second.json
)");
    const json first = dumped("first.json")["flags"], second = dumped("second.json")["flags"];
    for (int k = 1; k <= 9; ++k) {
        const std::string flag = "BankSafeStick_" + std::to_string(k) + "_Pressed";
        // Indexing a const json with a missing key is undefined, so this must stop the test before
        // the lines below read the flag.
        ASSERT_TRUE(first.contains(flag)) << flag;
        EXPECT_TRUE(first[flag] == 0 || first[flag] == 1) << flag << " " << first[flag];
        EXPECT_EQ(first[flag], second[flag]) << flag;
    }
}

// The answer numbers depend on the line being spoken: 3 leads from the greeting to the job, but
// ends the talk after the job or the town. The 4000 ms wait lets the rum's refusal clear before
// expectNoMessage.
TEST_F(BankRooms, TheCashierTalksToEveryEndAndTheBankRefusesTheRum) {
    expectPlays("cashier", at("bank") + R"(tapElement cashier
waitUntil message Speech_Cashier_Greeting 3000
chooseAnswer 1
waitUntil message Speech_Cashier_Safe 3000
chooseAnswer 1
waitUntil message Speech_Cashier_Code 3000
chooseAnswer 1
waitUntil message Speech_Cashier_Town 3000
chooseAnswer 2
waitUntil message Speech_Cashier_Job 3000
chooseAnswer 3
wait 600
expectAnswers 0
tapElement cashier
chooseAnswer 4
wait 600
expectAnswers 0
tapElement cashier
chooseAnswer 3
waitUntil message Speech_Cashier_Job 3000
chooseAnswer 2
waitUntil message Speech_Cashier_Town 3000
chooseAnswer 3
wait 600
expectAnswers 0
giveItem rum
useItem rum cashier
waitUntil message Speech_Player_DontBlowUpBank 2000
expectItem rum
wait 4000
giveItem hammer
useItem hammer safe
wait 300
expectNoMessage
expectItem hammer
expectScene bank
)");
}

// The 2500 ms waits let the previous message go, so each check sees a fresh one.
TEST_F(BankRooms, TheManualAsksForTheCodeUntilItHasBeenSeen) {
    expectPlays("manual", at("bankCabinet") + R"(tapElement scissors
wait 600
expectItem scissors
tapElement manual
waitUntil scene bankCabinetManual 2000
waitUntil message Speech_Player_NeedBankSafeCode 2000
goto bankCabinet
wait 2500
goto bankCabinetManual
waitUntil message Speech_Player_NeedBankSafeCode 2000
goto alleyNearSaloonExplodedWallCode
wait 2500
goto bankCabinetManual
wait 600
expectNoMessage
goto bankCabinet
wait 600
expectHidden scissors
)");
}

// Leaving right after the first cut yields no flowers; staying 700 ms does.
TEST_F(BankRooms, ScissorsCutFlowersThatGrowBackAndTheCactusHurts) {
    expectPlays("desert", at("desert", "giveItem scissors\n") + R"(useItem scissors flower
goto outsideTownHall
wait 1000
expectNoItem blueFlowers
goto desert
wait 600
expectVisible flower
useItem scissors flower
wait 700
expectItem blueFlowers
wait 1500
useItem scissors flower
wait 2000
expectVisible flower
dump cutTwice.json
giveItem knife
useItem knife flower
waitUntil message Speech_Player_KnifeTooBlunt 1000
wait 300
expectMessage Speech_Player_KnifeTooBlunt
expectItem knife
expectVisible flower
tapElement cactus
waitUntil message Description_Desert_Cactus 2000
wait 2500
tapElement sign
waitUntil scene desertSign 2000
)");
    // Cut twice, held once.
    const json items = dumped("cutTwice.json")["items"];
    // A second cut while the flowers are held must not add another entry, which would make this 2.
    EXPECT_EQ(std::count(items.begin(), items.end(), json("blueFlowers")), 1) << items;
}

}  // namespace
