// The player's hotel room played through the game's own program: the stairs up from the hall and
// the close-ups' ways back, coffee ordered by telephone with the voucher and the knock it brings,
// the cup brewed from the kitchen's jar, and the painting's keypad on the wall safe.
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

// Into play by way of the main menu, so the HUD's back button shows wherever play resumes.
const std::string kIntoTheBedroom = kToPlay + R"(wait 1300
goto hotelBedroom
wait 700
key escape
waitUntil scene mainMenu 3000
wait 400
tapElement play
waitUntil scene hotelBedroom 3000
wait 700
)";

// The phone's keys by digit: the layout lists 1 to 9, then the call key, in that order.
std::string dial(const std::string& digits) {
    std::string out;
    for (char d : digits) out += std::string("tapElement button ") + d + "\nwait 100\n";
    return out + "tapElement button 10\nwait 100\n";
}

// Room service on the line (block "22"), then the answers that ask for coffee (or decaf) and a
// voucher, up to the phone waiting for the code.
std::string askForVoucher(const std::string& kindAnswer) {
    return dial("572") + "wait 4200\nchooseAnswer 2\nchooseAnswer " + kindAnswer +
           "\nchooseAnswer 1\nchooseAnswer 1\nwait 600\n";
}

class GameBedroom : public GameProgramTest {
  protected:
    static std::string at(const std::string& alias, const std::string& before = "") {
        return kToPlay + "wait 1300\n" + before + "goto " + alias + "\nwait 700\n";
    }
};

TEST_F(GameBedroom, TheStairsLeadUpAndEveryCloseUpLeadsBack) {
    expectPlays("ways", kIntoTheBedroom + R"(goto hotelHall
wait 700
tapElement stairs
wait 700
expectScene hotelBedroom
tapElement books
wait 700
expectScene hotelBedroomBooks
tapElement flowerBook
wait 700
expectScene hotelBedroomBooksFlower
tapHud back
wait 700
expectScene hotelBedroomBooks
tapHud back
wait 700
expectScene hotelBedroom
tapElement drawer
wait 700
expectScene hotelBedroomDrawer
key back
wait 700
expectScene hotelBedroom
tapElement phone
wait 700
expectScene hotelBedroomPhone
expectHidden wire
tapHud back
wait 700
expectScene hotelBedroom
tapElement painting
wait 700
expectScene hotelBedroomPainting
tapHud back
wait 700
expectScene hotelBedroom
tapElement door
wait 700
expectScene hotelHall
goto hotelBedroom
wait 700
key back
wait 700
expectScene hotelHall
)");
}

TEST_F(GameBedroom, TheOrderWithTheVoucherBringsAKnockAndTheWaitersCup) {
    expectPlays("order", kIntoTheBedroom + R"(tapElement phone
wait 700
)" + askForVoucher("1") + R"(expectFlag HotelPhoneCoffeeVoucherSubmissionStarted true
expectFlag HotelPhoneCoffeeVoucherType "caf"
)" + dial("22174") + R"(expectMessage Speech_RoomService_CoffeeOnItsWay
expectFlag HotelCoffeeOrdered true
expectFlag HotelPhoneCoffeeVoucherSubmissionStarted false
expectFlag HotelPhoneCoffeeVoucherType null
)" + dial("572") + R"(wait 4500
expectAnswers 0
expectNotPlaying hotelPhoneRing
tapHud back
wait 700
expectScene hotelBedroom
expectFlag HotelCoffeeOrdered false
expectFlag HotelDoorKnocking true
expectFlag HotelDoorKnockingStarted true
wait 1500
key back
wait 700
expectScene hotelBedroom
tapElement door
wait 700
expectScene hotelBedroomDoor
expectFlag HotelDoorAnswered true
expectFlag HotelDoorKnocking false
expectFlag HotelDoorKnockingStarted false
waitUntil message Speech_Walt_Hello 2000
tapElement coffee
wait 300
expectItem coffee
expectHidden coffee
tapElement waiter
waitUntil message Speech_Walt_EnjoyYourCoffee 1000
dump waiter.json
tapHud back
wait 700
expectScene hotelBedroom
tapElement door
wait 700
expectScene hotelHall
)");
    // The waiter's own words never come beside the player's face.
    EXPECT_TRUE(dumped("waiter.json")["message"]["face"].is_null()) << dumped("waiter.json")["message"];
}

TEST_F(GameBedroom, RoomServiceRefusesWrongCodesDecafAndEmptyJars) {
    struct Case {
        const char* name;
        std::string before, play, line;
    };
    const Case cases[] = {
        {"extraDigit", "", askForVoucher("1") + dial("221745"), "Speech_RoomService_VoucherNoGood"},
        {"digitBefore", "", askForVoucher("1") + dial("922174"), "Speech_RoomService_VoucherNoGood"},
        {"decaf", "", askForVoucher("2") + dial("22174"), "Speech_RoomService_VoucherNoGood"},
        {"noCoffeeJar", "setFlag HotelKitchenJarInCoffeeSpot \"\"\n",
         dial("572") + "wait 4200\nchooseAnswer 2\nchooseAnswer 1\nwait 600\n",
         "Speech_RoomService_OutOfCoffee"},
        {"noDecafJar", "setFlag HotelKitchenJarInDecafCoffeeSpot \"\"\n",
         dial("572") + "wait 4200\nchooseAnswer 2\nchooseAnswer 2\nwait 600\n",
         "Speech_RoomService_OutOfDecaf"},
    };
    for (const auto& c : cases) {
        forgetDocuments();
        expectPlays(c.name, at("hotelBedroomPhone", c.before) + c.play + "waitUntil message " + c.line +
                                R"( 2000
expectFlag HotelCoffeeOrdered null
chooseAnswer 4
wait 600
expectAnswers 0
)");
    }
}

TEST_F(GameBedroom, ThePhoneOnlyOrdersThroughTheTalkAndForgetsItWhenHungUp) {
    // The code alone only clears the typed digits: "572" then rings. A key pressed while it rings
    // only clicks, so the same number rings again after the talk.
    expectPlays("codeAlone", at("hotelBedroomPhone") + dial("22174") + R"(wait 4500
expectAnswers 0
expectFlag HotelCoffeeOrdered null
)" + dial("572") + R"(tapElement button 3
wait 1000
expectPlaying hotelPhoneRing
wait 3200
chooseAnswer 5
wait 600
expectAnswers 0
)" + dial("572") + R"(waitUntil message Speech_RoomService_Hello 5000
chooseAnswer 1
waitUntil message Speech_RoomService_WhoIAm 3000
chooseAnswer 4
)" + askForVoucher("1") + R"(expectFlag HotelPhoneCoffeeVoucherSubmissionStarted true
key back
wait 700
expectScene hotelBedroom
goto hotelBedroomPhone
wait 700
expectFlag HotelPhoneCoffeeVoucherSubmissionStarted false
expectFlag HotelPhoneCoffeeVoucherType null
)" + dial("22174") + R"(wait 600
expectFlag HotelCoffeeOrdered null
)");
}

TEST_F(GameBedroom, TheCupIsBrewedFromTheJarOnTheCoffeeSpot) {
    struct Case {
        const char *jar, *cup;
    };
    const Case cases[] = {{"", "coffee"},
                          {"coffeeJar", "coffee"},
                          {"decafCoffeeJar", "decafCoffee"},
                          {"druggedCoffeeJar", "druggedCoffee"}};
    for (const auto& c : cases) {
        forgetDocuments();
        const std::string jar =
            *c.jar ? std::string("setFlag HotelKitchenJarInCoffeeSpot \"") + c.jar + "\"\n" : "";
        expectPlays(std::string("cup_") + c.cup, at("hotelBedroomDoor", jar) + R"(tapElement coffee
wait 300
expectItem )" + c.cup + R"(
expectHidden coffee
expectFlag HotelKitchenJarInDecafCoffeeSpot "decafCoffeeJar"
)");
    }
    // Someone carried the jar off: the waiter's tray holds an empty cup's worth of nothing.
    forgetDocuments();
    expectPlays("noJar",
                at("hotelBedroomDoor", "setFlag HotelKitchenJarInCoffeeSpot \"\"\n") + R"(tapElement coffee
wait 300
expectNoItem coffee
expectNoItem decafCoffee
expectNoItem druggedCoffee
expectHidden coffee
expectFlag HotelKitchenJarInCoffeeSpot ""
)");
}

TEST_F(GameBedroom, LeavingForACloseUpSendsTheDeliveryAway) {
    expectPlays("leave",
                at("hotelBedroom", "setFlag HotelCoffeeOrdered true\n") + R"(expectFlag HotelDoorKnocking true
tapElement books
wait 700
expectScene hotelBedroomBooks
expectFlag HotelDoorKnocking false
expectFlag HotelDoorKnockingStarted false
goto hotelBedroom
wait 700
expectFlag HotelDoorKnocking false
tapElement door
wait 700
expectScene hotelHall
)");
    // A game stopped mid-knock: no knock on the next visit, but the door still answers.
    forgetDocuments();
    expectPlays("stale", at("hotelBedroom",
                            "setFlag HotelDoorKnocking true\nsetFlag HotelDoorKnockingStarted true\n") +
                             R"(wait 1500
expectNotPlaying hotelBedroomKnock
tapElement door
wait 700
expectScene hotelBedroomDoor
expectFlag HotelDoorKnocking false
expectFlag HotelDoorKnockingStarted false
)");
}

TEST_F(GameBedroom, TheKnockShowsThreeTimesThenRests) {
    // Sampled every 50 ms over two cycles of 1600 ms: three knocks of 100 ms a cycle show in
    // about three samples of sixteen; an idle mark stays at 0.01.
    std::string script = at("hotelBedroom", "setFlag HotelCoffeeOrdered true\n");
    const int samples = 64;
    for (int i = 0; i < samples; ++i) script += "dump k" + std::to_string(i) + ".json\nwait 50\n";
    expectPlays("knock", script);
    int shown = 0, idle = 0;
    for (int i = 0; i < samples; ++i) {
        const json state = json::parse(readFile(dir_ / ("k" + std::to_string(i) + ".json")));
        for (const auto& e : state["elements"])
            if (e["name"] == "knock") (e.value("alpha", -1.0) == 1.0 ? shown : idle)++;
    }
    EXPECT_GE(shown, 8);
    EXPECT_LE(shown, 16);
    EXPECT_EQ(shown + idle, samples);
}

TEST_F(GameBedroom, ThePaintingsKeypadOpensOnTheSafeAndTheDesksKeyOpensIt) {
    expectPlays("safe", at("hotelBedroomPainting") + R"(tapElement button 9
tapElement button 2
tapElement button 5
tapElement button 1
tapElement button 8
wait 300
expectFlag HotelPaintingOpened null
tapElement button 1
wait 100
expectFlag HotelPaintingOpened true
expectFlag SeenHotelSafe true
wait 700
expectScene hotelBedroomSafe
tapElement key
wait 700
expectFlag HotelSafeOpened null
giveItem hotelSafeKey
useItem hotelSafeKey handle
wait 300
expectItem hotelSafeKey
expectFlag HotelSafeKeyInserted null
useItem hotelSafeKey key
wait 300
expectNoItem hotelSafeKey
expectFlag HotelSafeKeyInserted true
tapElement key
wait 100
expectFlag HotelSafeOpened true
wait 700
expectScene hotelBedroomSafeOpen
wait 700
key back
wait 700
expectScene hotelBedroom
tapElement painting
wait 700
expectScene hotelBedroomSafeOpen
)");
    // Opened but still locked, the painting leads to the safe, and the back key out of the keypad
    // after a wrong code leads home.
    forgetDocuments();
    expectPlays("routes", at("hotelBedroom", "setFlag HotelPaintingOpened true\n") + R"(tapElement painting
wait 700
expectScene hotelBedroomSafe
goto hotelBedroomPainting
wait 700
setFlag HotelPaintingOpened null
tapElement button 2
tapElement button 5
tapElement button 1
tapElement button 8
tapElement button 2
wait 700
expectScene hotelBedroomPainting
expectFlag HotelPaintingOpened null
)");
}

}  // namespace
