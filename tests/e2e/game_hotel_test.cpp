// The hotel's ground floor played through the game's own program: the comedian's talk and the pun
// that earns his key (with the safety net for a player who walks off), the desk's bell, the
// manager rising behind it and his talk in and out of disguise, the throw-out, the kitchen's jar
// spots, the token machine and the tile lock on the comedian's box.
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

// Plays the hotel's rooms by handing the game's program scripts that tap, choose answers, use
// items and wait, and that check messages, flags, items and scenes between those steps. What a
// script line cannot check is written to a dump, which the test reads back as JSON once the run is
// over. Tests with several runs call forgetDocuments between them, except where a run has to carry
// on from the save before it. The waits are part of the checks: many sit just before or just after
// a timer's end, so changing one can empty the check that follows it.
class HotelRooms : public GameProgramTest {
  protected:
    // The slot's box file of a finished run.
};

// Joins n copies with nothing between them, so the line must bring its own newline; an n of zero
// or less gives an empty string.
std::string hotelRepeat(int n, const std::string& line) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line;
    return out;
}

// Each tap on the comedian opens the talk afresh, so a branch is reached by repeating the answers
// that lead to it: 1 then 2 is the box, 1 then 1 the hotel, 1 then 3 the way out. No answers left
// marks an end. The last two checks show that talk alone neither sets the joke's flag nor gives
// the key.
TEST_F(HotelRooms, TheComediansTalkPlaysToEveryEnd) {
    expectPlays("comedian", at("hotel") + R"(expectHidden manager
expectHidden key
tapElement comedian
waitUntil message Speech_Comedian_Greeting 3000
wait 600
expectAnswers 5
chooseAnswer 1
waitUntil message Speech_Comedian_WhoIAm 3000
chooseAnswer 2
waitUntil message Speech_Comedian_Box 3000
chooseAnswer 1
waitUntil message Speech_Comedian_IHaveSomethingForYou 1000
tapElement comedian
chooseAnswer 1
chooseAnswer 1
waitUntil message Speech_Comedian_Hotel 3000
chooseAnswer 1
wait 600
expectAnswers 0
tapElement comedian
chooseAnswer 1
chooseAnswer 3
wait 600
expectAnswers 0
tapElement comedian
chooseAnswer 2
waitUntil message Speech_Comedian_Joke1 3000
waitUntil message Speech_Comedian_Joke2 8000
chooseAnswer 1
wait 600
expectAnswers 0
tapElement comedian
chooseAnswer 3
waitUntil message Speech_Comedian_Box 3000
chooseAnswer 2
waitUntil message Speech_Comedian_IHaveSomethingForYou 1000
tapElement comedian
chooseAnswer 4
waitUntil message Speech_Comedian_Hotel 3000
chooseAnswer 1
wait 600
expectAnswers 0
tapElement comedian
chooseAnswer 5
wait 600
expectAnswers 0
expectNoMessage
expectFlag HotelComedianJokeFound null
expectNoItem guitarKey2
)");
}

// The pun is taken and HotelComedianJokeFound set as soon as it is used on him, before an answer
// is chosen; used on the table it stays with the player. The key is checked on both sides of its
// 4.5 s: not there after 4000 ms, there after 4600.
TEST_F(HotelRooms, ThePunMakesHimLaughAndTheKeyComesOnceHeIsOverIt) {
    // Answer 1 and answer 2 of the pun's block each have his own line; both give the key 4.5 s on.
    for (const auto& [answer, line] :
         {std::pair{"1", "Speech_Comedian_FunnyHow"}, std::pair{"2", "Speech_Comedian_PunsAreFunny"}}) {
        // Each round expects the joke's flag to be null at first, so nothing of the round before
        // may remain.
        forgetDocuments();
        // The first raw string stops after "chooseAnswer " so that the number lands on the same
        // script line, and the second begins with the timeout that ends the waitUntil line.
        expectPlays(std::string("pun") + answer, at("hotel") + R"(giveItem tearablePun
useItem tearablePun table
expectItem tearablePun
expectFlag HotelComedianJokeFound null
useItem tearablePun comedian
expectNoItem tearablePun
expectFlag HotelComedianJokeFound true
waitUntil message Speech_Comedian_ReadsPun1 3000
chooseAnswer )" + answer + "\nwaitUntil message " + line +
                                                     R"( 1000
wait 4000
expectNoItem guitarKey2
wait 600
expectItem guitarKey2
)");
    }
}

// Three runs: the first leaves the lobby with the pun's question still open, the second with the
// key's timer running, and the third plays on from the second's save to see that the key is given
// once only.
TEST_F(HotelRooms, LeavingBeforeTheKeyCameGivesItOnLeavingAndNeverAgain) {
    // Before the answer, and in the 4.5 s after it: either way the key comes as the lobby is left.
    expectPlays("beforeAnswer", at("hotel") + R"(giveItem tearablePun
useItem tearablePun comedian
waitUntil message Speech_Comedian_ReadsPun1 3000
goto hotelKitchen
wait 300
expectItem guitarKey2
)");
    forgetDocuments();
    // The door is tapped about 1 s into the 4.5 s, so the key can only come from the leaving. The
    // 5 s in the kitchen then outlast what was left of the timer before the game is saved for the
    // next run.
    expectPlays("afterAnswer", at("hotel") + R"(giveItem tearablePun
useItem tearablePun comedian
chooseAnswer 2
wait 1000
expectNoItem guitarKey2
tapElement kitchenDoor
wait 300
expectScene hotelKitchen
expectItem guitarKey2
wait 5000
save
)");
    // The key leaves the inventory (as it will into the guitar case) but stays picked up: neither
    // a later leaving of the lobby nor a stray timer brings a second one.
    ASSERT_TRUE(takeItemOutOfTheSave("guitarKey2"));
    // No forgetDocuments here, as this run needs the save just edited; the kitchen as first scene
    // shows that it was loaded. Staying 5 s in the lobby gives a timer of 4.5 s time to fire, and
    // going back to the kitchen tries the gift on leaving.
    expectPlays("later", kToPlayAgain + R"(wait 1300
expectScene hotelKitchen
expectNoItem guitarKey2
goto hotel
wait 5000
goto hotelKitchen
wait 300
expectNoItem guitarKey2
expectFlag HotelComedianJokeFound true
)");
}

TEST_F(HotelRooms, TheComedianAndTheManagerBlinkTwiceThenRest) {
    // The manager blinks only once he has been seen; unseen, his eyes stay open behind the desk.
    struct Case {
        // The text in before is pasted straight in front of "goto", so it is either empty or ends
        // in a newline.
        const char *room, *eyes, *before;
        // An alpha of 1 is a closed eye: shut at 550 ms, open at 650, shut again at 850, and open
        // at 2350, when the two blinks are over.
        std::vector<double> alphas;  // at 550, 650, 850 and 2350 ms after the room is entered
    };
    const Case cases[] = {
        {"hotel", "jokerBlink", "", {1, 0, 1, 0}},
        {"hotelDesk", "managerBlink", "setFlag HotelManagerSeen true\n", {1, 0, 1, 0}},
        {"hotelDesk", "managerBlink", "", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        forgetDocuments();
        // The flag is set before the room is entered, since the blinking is timed from the entry.
        expectPlays("blink", kToPlay + "wait 1300\n" + c.before + "goto " + c.room + R"(
wait 550
dump a1.json
wait 100
dump a2.json
wait 200
dump a3.json
wait 1500
dump a4.json
)");
        for (size_t i = 0; i < c.alphas.size(); ++i) {
            const json state = dumped("a" + std::to_string(i + 1) + ".json");
            // No case expects -1, so a missing element or one without an alpha fails instead of
            // passing for open eyes at 0.
            double alpha = -1;
            for (const auto& e : state["elements"])
                if (e["name"] == c.eyes) alpha = e.value("alpha", -1.0);
            EXPECT_EQ(alpha, c.alphas[i]) << c.room << " " << c.before << " dump " << i + 1;
        }
    }
}

TEST_F(HotelRooms, TheFirstRingBringsTheManagerUpAndHisTalk) {
    // Counted from the ring, the slide sound is playing at 520 ms with the flag still null, and at
    // 820 he counts as seen but has not spoken yet. The ring that fetches him is no complaint: the
    // next one, after the talk is closed, gets LeaveTheBell1.
    expectPlays("slideUp", at("hotelDesk") + R"(expectHidden key
tapElement manager
wait 300
expectNoMessage
tapElement bell
expectPlaying hotelBell
wait 520
expectPlaying hotelManagerSlideUp
expectFlag HotelManagerSeen null
wait 300
expectFlag HotelManagerSeen true
expectNoMessage
waitUntil message Speech_HotelMan_Welcome 1200
chooseAnswer 6
wait 600
expectAnswers 0
tapElement bell
expectMessage Speech_HotelMan_LeaveTheBell1
goto hotel
wait 600
expectVisible manager
expectHidden key
)");
    // A second ring while he rises: one more slide sound, and still a single talk.
    forgetDocuments();
    // The second ring falls at 200 ms, before he has risen. After the talk is closed, 3 s without
    // a message or answers show that this ring did not queue another talk.
    expectPlays("twoRings", at("hotelDesk") + R"(tapElement bell
wait 200
tapElement bell
wait 600
expectPlaying hotelManagerSlideUp
waitUntil message Speech_HotelMan_Welcome 2000
chooseAnswer 6
wait 3000
expectAnswers 0
expectNoMessage
)");
}

// The two rings before leaving the desk are forgotten on the way out, as the count after coming
// back starts at LeaveTheBell1 again. Fifteen rings each have their own line, and the sixteenth
// brings OutYouGo and the throw-out.
TEST_F(HotelRooms, RingingOnAndOnGetsThePlayerThrownOut) {
    std::string rings;
    // Only the first thirteen rings are built here; the fourteenth and fifteenth are written out
    // in the script because a dump or a wait follows them.
    for (int n = 1; n <= 13; ++n)
        rings += "tapElement bell\nexpectMessage Speech_HotelMan_LeaveTheBell" + std::to_string(n) + "\n";
    // The player's own line has replaced the fifteenth complaint 2.6 s after it. After the first
    // OutYouGo the desk is still the scene at 3.5 s and the street has taken over by 4.1 s, though
    // the bell was rung once more in between.
    expectPlays("bell", at("hotelDesk", "setFlag HotelManagerSeen true\n") + R"(tapElement bell
tapElement bell
goto hotel
goto hotelDesk
wait 600
)" + rings + R"(tapElement bell
expectMessage Speech_HotelMan_LeaveTheBell14
dump quarrow.json
tapElement bell
expectMessage Speech_HotelMan_LeaveTheBell15
wait 2600
expectMessage Speech_Player_IllYellRat
dump player.json
tapElement bell
expectMessage Speech_HotelMan_OutYouGo
wait 1500
tapElement bell
expectMessage Speech_HotelMan_OutYouGo
wait 2000
expectScene hotelDesk
expectFlag JustKickedOutOfHotel null
wait 600
expectPlaying hotelKickedOut
expectScene outsideSaloon
expectMessage Speech_Player_KickedOutOfHotel
expectFlag JustKickedOutOfHotel null
wait 600
dump out.json
)");
    // A message without a face gives an empty string, which is what the player's own line is
    // expected to have.
    auto faceOf = [&](const std::string& file) {
        const json face = dumped(file)["message"]["face"];
        return face.is_string() ? face.get<std::string>() : std::string();
    };
    EXPECT_NE(faceOf("quarrow.json").find("quarrow.png"), std::string::npos) << faceOf("quarrow.json");
    EXPECT_EQ(faceOf("player.json"), "");
    // The throw-out ends in the street, which takes the flag away as it says so.
    EXPECT_EQ(dumped("out.json")["alias"], "outsideSaloon");
}

TEST_F(HotelRooms, AFifteenthRingsLineIsDroppedWhenTheBellRingsAgain) {
    // The sixteenth ring comes 1 s after the fifteenth. The last look is 2.7 s after the
    // fifteenth, when the player's line would be up had it been left waiting, and OutYouGo still
    // stands.
    expectPlays("dropped", at("hotelDesk", "setFlag HotelManagerSeen true\n") +
                               hotelRepeat(15, "tapElement bell\n") +
                               R"(expectMessage Speech_HotelMan_LeaveTheBell15
wait 1000
tapElement bell
expectMessage Speech_HotelMan_OutYouGo
wait 1700
expectMessage Speech_HotelMan_OutYouGo
expectFlag JustKickedOutOfHotel null
)");
}

TEST_F(HotelRooms, TheManagersSmallTalkAndTheTalkAfterTheRegister) {
    // In the welcome, answers 1 to 4 lead back to a choice and the fifth closes the talk. Looking
    // into the register swaps the opening for SawRegister, where answer 6 closes the talk and 5
    // starts a story of five parts, each passed with answer 1. With the wig at 1 and the duster at
    // 0 he still opens with SawRegister, not with the disguise's talk.
    expectPlays("smallTalk", at("hotelDesk", "setFlag HotelManagerSeen true\n") + R"(tapElement manager
waitUntil message Speech_HotelMan_Welcome 2000
chooseAnswer 1
waitUntil message Speech_HotelMan_Room 2000
chooseAnswer 2
waitUntil message Speech_HotelMan_Town 2000
chooseAnswer 3
waitUntil message Speech_HotelMan_Comedian 2000
chooseAnswer 4
waitUntil message Speech_HotelMan_Kitchen 2000
chooseAnswer 5
waitUntil message Speech_HotelMan_InteractWithEverything 1000
expectAnswers 0
tapElement register
wait 600
expectScene hotelDeskRegister
goto hotelDesk
wait 600
tapElement manager
waitUntil message Speech_HotelMan_SawRegister 2000
chooseAnswer 1
waitUntil message Speech_HotelMan_Guests 2000
chooseAnswer 2
waitUntil message Speech_HotelMan_Outlaw 2000
chooseAnswer 3
waitUntil message Speech_HotelMan_Safe 2000
chooseAnswer 4
waitUntil message Speech_HotelMan_Keys 2000
chooseAnswer 6
waitUntil message Speech_HotelMan_InteractWithEverything 1000
tapElement manager
chooseAnswer 5
waitUntil message Speech_HotelMan_Story1 2000
chooseAnswer 1
waitUntil message Speech_HotelMan_Story2 2000
chooseAnswer 1
waitUntil message Speech_HotelMan_Story3 2000
chooseAnswer 1
waitUntil message Speech_HotelMan_Story4 2000
chooseAnswer 1
waitUntil message Speech_HotelMan_Story5 2000
chooseAnswer 1
wait 600
expectAnswers 0
expectNoMessage
# Half a disguise is no disguise.
setFlag WearingWig 1
setFlag WearingDuster 0
tapElement manager
waitUntil message Speech_HotelMan_SawRegister 2000
)");
}

TEST_F(HotelRooms, TheDisguisedPlayerIsHandedTheSafeKey) {
    // Answer 2 ends the talk without a key, and it can be asked for again. Once granted, the key
    // lies on the desk, seen from the lobby too, while HotelSafeKeyRequested is true; picking it
    // up turns that flag false and HotelSafeKeyPickedUp true. He answers AlreadyGaveKey both
    // before and after the pick-up, so no second key is handed out.
    expectPlays(
        "disguise",
        at("hotelDesk", "setFlag HotelManagerSeen true\nsetFlag WearingWig 1\nsetFlag WearingDuster 1\n") +
            R"(tapElement manager
waitUntil message Speech_HotelMan_OutlawArrives 2000
wait 600
expectAnswers 3
chooseAnswer 2
wait 600
expectAnswers 0
expectHidden key
tapElement manager
chooseAnswer 1
waitUntil message Speech_HotelMan_KeyOnDesk 2000
expectFlag HotelSafeKeyRequested true
expectFlag HotelSafeKeyPickedUp false
expectVisible key
chooseAnswer 1
wait 600
expectAnswers 0
tapElement manager
waitUntil message Speech_HotelMan_AlreadyGaveKey 2000
chooseAnswer 1
wait 600
goto hotel
wait 600
expectVisible key
goto hotelDesk
wait 600
expectVisible key
tapElement key
expectItem hotelSafeKey
expectHidden key
expectFlag HotelSafeKeyRequested false
expectFlag HotelSafeKeyPickedUp true
tapElement manager
waitUntil message Speech_HotelMan_AlreadyGaveKey 2000
goto hotel
wait 600
expectHidden key
)");
    // A player who has found the safe behind the painting asks for its key by name: block 57.
    forgetDocuments();
    expectPlays("seenSafe", at("hotelDesk",
                               "setFlag HotelManagerSeen true\nsetFlag WearingWig 1\n"
                               "setFlag WearingDuster 1\nsetFlag SeenHotelSafe true\n") +
                                R"(tapElement manager
waitUntil message Speech_HotelMan_OutlawArrives 2000
wait 600
dump answers.json
chooseAnswer 1
waitUntil message Speech_HotelMan_KeyOnDesk 2000
expectVisible key
)");
    const json answers = dumped("answers.json")["answers"];
    // Without any answers the search below would only report missing words, so the test stops
    // here.
    ASSERT_FALSE(answers.empty());
    EXPECT_NE(answers.dump().find("safe behind my painting"), std::string::npos) << answers.dump();
}

TEST_F(HotelRooms, TheKitchensJarsMoveBetweenTheSpotsAndTheInventory) {
    // Each spot's flag holds the name of the jar standing on it, or an empty string for a bare
    // spot. HotelCoffeeReplaced goes by the coffee spot: true with the drugged jar there, still
    // true when plain coffee goes to the decaf spot, and false once decaf stands in the coffee
    // spot.
    expectPlays("kitchen", at("hotelKitchen") + R"(expectFlag HotelKitchenJarInCoffeeSpot "coffeeJar"
expectFlag HotelKitchenJarInDecafCoffeeSpot "decafCoffeeJar"
expectVisible coffeeJar
expectVisible decafCoffeeJar
expectHidden druggedCoffeeJar
expectHidden tokenMachineUsed
tapElement coffeeJar
expectItem coffeeJar
expectHidden coffeeJar
expectFlag HotelKitchenJarInCoffeeSpot ""
tapElement coffeeJarHotspot
wait 300
expectFlag HotelKitchenJarInCoffeeSpot ""
# An occupied spot takes nothing, and nor does the counter beside it.
useItem coffeeJar decafCoffeeJarHotspot
expectItem coffeeJar
expectFlag HotelKitchenJarInDecafCoffeeSpot "decafCoffeeJar"
useItem coffeeJar stove
expectItem coffeeJar
giveItem druggedCoffeeJar
useItem druggedCoffeeJar coffeeJarHotspot
expectNoItem druggedCoffeeJar
expectVisible druggedCoffeeJar
expectFlag HotelKitchenJarInCoffeeSpot "druggedCoffeeJar"
expectFlag HotelCoffeeReplaced true
tapElement decafCoffeeJarHotspot
expectItem decafCoffeeJar
expectFlag HotelKitchenJarInDecafCoffeeSpot ""
useItem coffeeJar decafCoffeeJarHotspot
expectFlag HotelKitchenJarInDecafCoffeeSpot "coffeeJar"
expectFlag HotelCoffeeReplaced true
tapElement druggedCoffeeJar
expectItem druggedCoffeeJar
expectFlag HotelKitchenJarInCoffeeSpot ""
useItem decafCoffeeJar coffeeJarHotspot
expectFlag HotelKitchenJarInCoffeeSpot "decafCoffeeJar"
expectFlag HotelCoffeeReplaced false
goto hotel
goto hotelKitchen
wait 600
expectVisible coffeeJar
expectVisible decafCoffeeJar
expectHidden druggedCoffeeJar
dump kitchen.json
)");
    // Each jar stands on the spot its flag names.
    json k = dumped("kitchen.json");
    std::map<std::string, json> bounds;
    for (auto& e : k["elements"]) bounds[e["name"]] = e["bounds"];
    // The script left the two jars swapped, so each is measured against the other's hotspot: its
    // first bound lies 6 beyond that of the spot it stands on.
    EXPECT_EQ(bounds["decafCoffeeJar"][0], bounds["coffeeJarHotspot"][0].get<double>() + 6);
    EXPECT_EQ(bounds["coffeeJar"][0], bounds["decafCoffeeJarHotspot"][0].get<double>() + 6);
}

TEST_F(HotelRooms, TheTokenMachineTurnsOverAndOffersTheFirstKey) {
    // The token is gone at once, but the machine turns over later: 500 ms on, the first ball still
    // shows and the flag is null, and the key appears within another second. Back in the room, the
    // second ball shows and the key stays taken.
    expectPlays("token", at("hotelKitchenTokenMachine") + R"(expectVisible ball1
expectHidden ball2
expectHidden key
giveItem coffeeJar
useItem coffeeJar tokenMachine
expectItem coffeeJar
giveItem token
useItem token tokenMachine
expectNoItem token
wait 500
expectVisible ball1
expectFlag HotelTokenInserted null
waitUntil visible key 1000
expectHidden ball1
expectVisible ball2
expectFlag HotelTokenInserted true
tapElement key
expectItem guitarKey1
goto hotelKitchen
wait 600
expectVisible tokenMachineUsed
goto hotelKitchenTokenMachine
wait 600
expectVisible ball2
expectHidden key
)");
    // Walking off in the second after the token went in: the machine turns over all the same.
    forgetDocuments();
    // The room is left straight after the token goes in, so the turning over has to finish
    // elsewhere; the key then waits in the machine.
    expectPlays("leaveEarly", at("hotelKitchenTokenMachine") + R"(giveItem token
useItem token tokenMachine
goto hotelKitchen
wait 1500
expectFlag HotelTokenInserted true
expectVisible tokenMachineUsed
goto hotelKitchenTokenMachine
wait 600
expectVisible key
tapElement key
expectItem guitarKey1
)");
}

TEST_F(HotelRooms, TheTileLockOpensWhenEveryTileStandsUpright) {
    // All nine rotations are set outright, because a game without these flags draws them at
    // random.
    std::string upright;
    for (int k = 1; k <= 9; ++k) upright += "setFlag HotelPuzzleCell" + std::to_string(k) + "Rotation 0\n";
    // The later lines override two of the zeros. A tap adds 90 and 360 becomes 0: cell 5 goes from
    // 180 to 270, cell 3 from 270 to 0 with the box still shut, and cell 5 from 270 to 0, which
    // opens it. From then on taps turn nothing, as cell 1 shows, while the open box's scene is on
    // its way.
    expectPlays("tiles",
                at("hotel",
                   upright + "setFlag HotelPuzzleCell3Rotation 270\nsetFlag HotelPuzzleCell5Rotation 180\n") +
                    R"(tapElement table
wait 600
expectScene hotelTablePuzzle
tapElement cell 5
expectFlag HotelPuzzleCell5Rotation 270
tapElement cell 3
expectFlag HotelPuzzleCell3Rotation 0
expectFlag HotelBoxOpened null
tapElement cell 5
expectFlag HotelPuzzleCell5Rotation 0
expectFlag HotelBoxOpened true
tapElement cell 1
expectFlag HotelPuzzleCell1Rotation 0
expectScene hotelTablePuzzle
waitUntil scene hotelTablePuzzleOpen 700
expectPlaying shopBoxOpen
tapElement key
expectItem guitarKey3
goto hotel
wait 600
tapElement table
wait 600
expectScene hotelTablePuzzleOpen
expectHidden key
goto hotelTable
wait 600
tapElement box
wait 600
expectScene hotelTablePuzzleOpen
)");
    // Upright from the start opens only once a tile has been turned through a full circle.
    forgetDocuments();
    // The lock is tested when a tile turns, not on entering: three taps take cell 9 to 270, and
    // the fourth brings it back to 0 and opens the box.
    expectPlays("fullCircle", at("hotelTable", upright) + R"(tapElement box
wait 600
expectScene hotelTablePuzzle
tapElement cell 9
tapElement cell 9
tapElement cell 9
expectFlag HotelPuzzleCell9Rotation 270
expectFlag HotelBoxOpened null
tapElement cell 9
expectFlag HotelBoxOpened true
)");
}

TEST_F(HotelRooms, TheTilesRandomStartIsKept) {
    // The seed makes the draw the same on every run, and the second visit must find the first
    // one's tiles instead of drawing again.
    expectPlays("random", kToPlay + R"(wait 1300
seed 11
goto hotelTablePuzzle
wait 600
dump first.json
goto hotel
goto hotelTablePuzzle
wait 600
dump second.json
)");
    const json first = dumped("first.json")["flags"], second = dumped("second.json")["flags"];
    std::set<int> seen;
    for (int k = 1; k <= 9; ++k) {
        const std::string flag = "HotelPuzzleCell" + std::to_string(k) + "Rotation";
        ASSERT_TRUE(first.contains(flag)) << flag;
        const int rotation = first[flag].get<int>();
        EXPECT_TRUE(rotation == 0 || rotation == 90 || rotation == 180 || rotation == 270) << rotation;
        EXPECT_EQ(second[flag], first[flag]) << flag;
        seen.insert(rotation);
    }
    // One value for all nine would mean a set of size 1, so two different rotations are enough.
    EXPECT_GT(seen.size(), 1u) << "nine tiles drawn alike";
    EXPECT_FALSE(first.contains("HotelBoxOpened"));
}

}  // namespace
