// The house's grounds played through the game's own program: the pump fitted with its handle that
// fills the canteen, the salesman's talk and the mule rented for carrots (with the safety net for
// a player who walks off), the garden's carrots and shrub, the barred tree hole and its token, and
// the house kitchen's cabinet that keeps the pump's handle.
#include <nlohmann/json.hpp>
#include <vector>

#include "e2e/program.h"

namespace {

using namespace e2e;

// Plays scripted visits to the farm rooms and checks scenes, items, flags and messages along the
// way. Each test starts its scripts in a chosen room through at(), with items handed over first
// where needed. A flag reads null until something sets it, so null and false are different
// expectations throughout. Where a test plays a second script, forgetDocuments() comes first, so
// that progress from the one before does not leak in. The last test also compares two screen dumps
// to measure where a card stands on the lock.
class FarmRooms : public GameProgramTest {
  protected:
};

// What fills the canteen is a stroke of the pump made while it already stands there. Placed under
// water that is already running it stays empty: 3300 ms later the water is off and CanteenFilled
// is still null. Put back and pumped again, it fills at once. A wrong item such as the hammer is
// kept, while the handle is used up and fits even when dropped on the log.
TEST_F(FarmRooms, ThePumpFillsACanteenOnlyWhenTheWaterRunsOnIt) {
    // Leaving the room ends the water early: 300 ms after the last stroke and the change of scene,
    // WaterOn is false. Picking the canteen up sets CanteenPlaced to false, not back to null.
    expectPlays("pump", at("outsideHouseOutsideBarn") + R"(expectHidden handle
expectHidden water
expectHidden canteen
tapElement pump
wait 300
expectFlag WaterOn null
giveItem pumpHandle
giveItem canteen
giveItem hammer
useItem hammer pump
expectItem hammer
expectFlag PumpFixed null
useItem pumpHandle log
expectNoItem pumpHandle
expectFlag PumpFixed true
expectVisible handle
expectPlaying barnHandleClick
tapElement pump
expectFlag WaterOn true
expectVisible water
expectPlaying barnPourWater
useItem canteen pump
expectNoItem canteen
expectFlag CanteenPlaced true
expectVisible canteen
wait 3300
expectFlag WaterOn false
expectHidden water
expectFlag CanteenFilled null
tapElement canteen
wait 300
expectItem canteen
expectNoItem fullCanteen
expectFlag CanteenPlaced false
expectHidden canteen
useItem canteen handle
tapElement handle
expectFlag CanteenFilled true
tapElement pump
wait 200
expectFlag WaterOn true
wait 3300
tapElement fullCanteen
wait 300
expectItem fullCanteen
expectNoItem canteen
expectHidden canteen
useItem fullCanteen pump
expectFlag CanteenPlaced true
tapElement pump
goto outsideHouse
wait 300
expectFlag WaterOn false
goto outsideHouseOutsideBarn
wait 600
expectHidden water
expectVisible canteen
expectVisible handle
tapElement canteen
wait 300
expectItem fullCanteen
expectFlag CanteenPlaced false
# Set down on the log right under the spout, where the canteen stands when placed.
useItem fullCanteen fullCanteen
expectNoItem fullCanteen
expectFlag CanteenPlaced true
expectVisible canteen
)");
}

// MuleRequested goes blue, pink and blue again as he praises each choice, and leaving without a
// deal clears it. Answers are chosen by their place in the list on offer, so adding or reordering
// one sends the rest of the script down another branch.
TEST_F(FarmRooms, TheSalesmansTalkRentsTheBlueMuleOnlyForCarrots) {
    // Without carrots every mule ends in his refusal; the orange and the pink one always do.
    expectPlays("noCarrots", at("outsideHouseBarn") + R"(tapElement salesman
waitUntil message Speech_Salesman_Greeting 3000
chooseAnswer 1
waitUntil message Speech_Salesman_MulesForRent 3000
chooseAnswer 1
waitUntil message Speech_Salesman_WhyMules1 3000
chooseAnswer 1
waitUntil message Speech_Salesman_WhichMule 3000
chooseAnswer 4
waitUntil message Speech_Salesman_WhichMule 3000
chooseAnswer 2
waitUntil message Speech_Salesman_OrangeMule 3000
chooseAnswer 2
waitUntil message Speech_Salesman_TakeYourTime 3000
chooseAnswer 1
chooseAnswer 1
chooseAnswer 1
waitUntil message Speech_Salesman_FineChoice 3000
expectFlag MuleRequested "blue"
chooseAnswer 2
waitUntil message Speech_Salesman_FastEnough 3000
chooseAnswer 1
chooseAnswer 1
chooseAnswer 3
waitUntil message Speech_Salesman_PinkMule 3000
chooseAnswer 1
waitUntil message Speech_Salesman_FineChoice 3000
expectFlag MuleRequested "pink"
chooseAnswer 1
waitUntil message Speech_Salesman_PinkRent 3000
chooseAnswer 1
waitUntil message Speech_Salesman_NoPayNoMule 3000
chooseAnswer 1
chooseAnswer 1
chooseAnswer 1
chooseAnswer 1
waitUntil message Speech_Salesman_FineChoice 3000
expectFlag MuleRequested "blue"
chooseAnswer 1
waitUntil message Speech_Salesman_BlueRent 3000
chooseAnswer 1
waitUntil message Speech_Salesman_NoPayNoMule 3000
chooseAnswer 1
chooseAnswer 1
chooseAnswer 2
chooseAnswer 1
waitUntil message Speech_Salesman_FineChoice 3000
chooseAnswer 3
waitUntil message Speech_Salesman_StubbornEnough 3000
chooseAnswer 1
chooseAnswer 1
chooseAnswer 2
chooseAnswer 1
chooseAnswer 1
waitUntil message Speech_Salesman_OrangeRent 3000
chooseAnswer 2
waitUntil message Speech_Salesman_TakeItOrLeaveIt 3000
chooseAnswer 1
wait 600
expectAnswers 0
expectFlag MuleRented null
goto outsideHouseOutsideBarn
wait 300
expectFlag MuleRequested null
expectNoItem mule
# Beside his mule calmer stands the coffee he doctors with it, there for the taking once.
tapElement barnDoor
wait 600
tapElement tranquilizer
wait 600
expectScene outsideHouseBarnTranquilizer
tapElement druggedCoffeeJar
wait 1500
expectItem druggedCoffeeJar
tapHud back
wait 600
tapElement tranquilizer
wait 600
expectHidden druggedCoffeeJar
)");
    // The next script starts the talk from its beginning, so the first one's progress has to go.
    // Its last waits bracket the mule's delay of about 3 s: not there 2800 ms after the second
    // TakeMilesOff line, there 400 ms later.
    forgetDocuments();
    // With carrots the blue mule's rent leads to the deal; "not yet" goes back, "deal" rents. The
    // talk starts at the pink mule, the far end of the row.
    expectPlays("carrots", at("outsideHouseBarn", "giveItem carrots\n") + R"(tap 480 180
chooseAnswer 1
chooseAnswer 2
chooseAnswer 1
chooseAnswer 1
chooseAnswer 1
chooseAnswer 1
waitUntil message Speech_Salesman_ThoseCarrotsWillDo 3000
chooseAnswer 2
waitUntil message Speech_Salesman_TakeYourTime 3000
chooseAnswer 1
chooseAnswer 1
chooseAnswer 1
chooseAnswer 1
chooseAnswer 1
waitUntil message Speech_Salesman_ThoseCarrotsWillDo 3000
expectItem carrots
chooseAnswer 1
expectNoItem carrots
expectFlag MuleRented true
waitUntil message Speech_Salesman_TakeMilesOff1 3000
chooseAnswer 2
waitUntil message Speech_Salesman_TakeMilesOff2 1000
wait 2800
expectNoItem mule
wait 400
expectItem mule
tapElement salesman
waitUntil message Speech_Salesman_NoMorePurchases 5000
wait 600
expectAnswers 0
)");
}

// Dropping the carrots on the mules pays at once: they are gone and MuleRented is true before any
// answer, with the mule still owed. In the second script the wait of 4000 ms outlasts the mule's
// delay, so the last check shows it is still held after that time and another visit to the barn.
TEST_F(FarmRooms, CarrotsOnTheMulesRentAndLeavingEarlyStillGivesTheMule) {
    // Walking off before answering the deal, or in the 3 s after it: the mule comes on leaving.
    expectPlays("beforeAnswer", at("outsideHouseBarn", "giveItem carrots\n") + R"(useItem carrots mules
expectNoItem carrots
expectFlag MuleRented true
waitUntil message Speech_Salesman_TakeMilesOff1 3000
goto outsideHouseOutsideBarn
wait 300
expectItem mule
expectFlag MuleRented true
)");
    forgetDocuments();
    expectPlays("afterAnswer", at("outsideHouseBarn", "giveItem carrots\n") + R"(useItem carrots salesman
chooseAnswer 1
wait 1000
expectNoItem mule
# The daylight of the open barn door.
tap 35 230
wait 300
expectScene outsideHouseOutsideBarn
expectItem mule
wait 4000
goto outsideHouseBarn
wait 600
goto outsideHouseOutsideBarn
wait 300
expectItem mule
)");
}

// The bed has to be emptied before it can be planted. While the tops are there the shrub is
// refused and kept; pulling them leaves carrotHole, which takes it. Digging up returns the shrub,
// and it can be planted again.
TEST_F(FarmRooms, TheGardenGivesCarrotsAndTheShrubWhichPlantsAndDigsUpAgain) {
    // The hole tapped at the end is the tree's, a different element from carrotHole, and it must
    // stay reachable with the bush planted.
    expectPlays("garden", at("outsideHouseGarden") + R"(expectVisible carrotTops
expectHidden carrots
expectHidden carrotHole
expectHidden bush
tapElement wildShrub
wait 1500
expectItem shrub
useItem shrub carrotTops
expectItem shrub
expectFlag ShrubPlantedInGarden null
tapElement carrotTops
expectFlag CarrotsPulled true
expectPlaying gardenCarrotPull
expectHidden carrotTops
expectVisible carrotHole
expectVisible carrots
tapElement carrots
wait 1500
expectItem carrots
useItem shrub carrotHole
expectNoItem shrub
expectFlag ShrubPlantedInGarden true
expectVisible bush
goto outsideHouse
wait 300
goto outsideHouseGarden
wait 600
expectHidden carrots
expectHidden carrotTops
expectVisible carrotHole
expectVisible bush
expectHidden wildShrub
tapElement bush
wait 300
expectItem shrub
expectFlag ShrubPlantedInGarden false
expectHidden bush
useItem shrub carrotHole
expectVisible bush
tapElement hole
wait 300
expectScene outsideHouseGardenTreeHole
)");
}

// Filing sets TreeBarsRemoved and uses up the nail file at once, but the open view comes between
// 1200 and 1600 ms later. From then on the garden's hole leads straight to the open view.
TEST_F(FarmRooms, TheNailFileOpensTheTreeHoleWhereTheTokenLies) {
    expectPlays("treeHole", at("outsideHouseGardenTreeHole", "giveItem crowbar\ngiveItem nailFile\n") +
                                R"(expectVisible bars
useItem crowbar bars
expectMessage Speech_Player_CantUseCrowbar
expectItem crowbar
expectFlag TreeBarsRemoved null
useItem nailFile bars
expectNoItem nailFile
expectFlag TreeBarsRemoved true
expectPlaying gardenBarsFile
wait 1200
expectScene outsideHouseGardenTreeHole
wait 400
expectScene outsideHouseGardenTreeHoleOpen
tapElement token
wait 1500
expectItem token
goto outsideHouseGarden
wait 600
tapElement hole
wait 300
expectScene outsideHouseGardenTreeHoleOpen
expectHidden token
)");
    // The first script left TreeBarsRemoved true, and the next needs the bars in place. Its 2000
    // ms in the garden outlast the delay before the open view, so a late change of scene would
    // show as the player being pulled out of the garden.
    forgetDocuments();
    // Leaving before the bars fall: they are gone all the same.
    expectPlays("early", at("outsideHouseGardenTreeHole", "giveItem nailFile\n") + R"(useItem nailFile bars
goto outsideHouseGarden
wait 2000
expectScene outsideHouseGarden
tapElement hole
wait 300
expectScene outsideHouseGardenTreeHoleOpen
goto outsideHouseGardenTreeHole
wait 600
expectHidden bars
)");
}

// A tap moves a card one place, and it turns round at either end of the five. From image 3 with
// direction 1, card 1's six taps give 4, 5, 4, 3, 2, 1. By the same rule card 2 ends at 4, card 3
// at 2 after five taps and card 4 at 3 after four. Card 5 stays at 3 until the slider is in, and
// its second tap then completes 1, 4, 2, 3, 5.
TEST_F(FarmRooms, TheKitchenCardLockOpensOnlyWithTheSliderIn) {
    // Once open, the lock is frozen: card 2 tapped again stays at 4, where a live card would go to
    // 5. The opened flag is set with the last tap, while the view follows between 300 and 700 ms
    // later.
    expectPlays("cards", at("houseKitchen") + R"(tapElement cabinet
wait 400
expectScene houseKitchenCabinet
expectFlag KitchenCabinetLock_1_CurrentImage 3
expectFlag KitchenCabinetLock_5_CurrentImage 3
expectFlag KitchenCabinetLock_5_CurrentDirection 1
tapElement card 1
expectFlag KitchenCabinetLock_1_CurrentImage 4
expectPlaying houseCabinetSlide
tapElement card 1
tapElement card 1
expectFlag KitchenCabinetLock_1_CurrentImage 4
expectFlag KitchenCabinetLock_1_CurrentDirection -1
tapElement card 1
tapElement card 1
tapElement card 1
expectFlag KitchenCabinetLock_1_CurrentImage 1
tapElement card 2
tapElement card 3
tapElement card 3
tapElement card 3
tapElement card 3
tapElement card 3
tapElement card 4
tapElement card 4
tapElement card 4
tapElement card 4
wait 800
expectScene houseKitchenCabinet
expectFlag HouseKitchenCabinetOpened null
goto houseKitchenBookcase
wait 600
tapElement slider
wait 1500
expectItem slider
goto houseKitchenCabinet
wait 600
expectFlag KitchenCabinetLock_3_CurrentImage 2
useItem slider background
expectNoItem slider
expectFlag KitchenCabinetCardReplaced true
tapElement card 5
expectFlag HouseKitchenCabinetOpened null
tapElement card 5
expectFlag HouseKitchenCabinetOpened true
wait 300
expectScene houseKitchenCabinet
wait 400
expectScene houseKitchenCabinetOpen
expectPlaying houseCabinetOpen
# The farmer keeps his pump's handle locked away on the cabinet's shelf; it is there once only.
tapElement pumpHandle
wait 1500
expectItem pumpHandle
goto houseKitchenCabinet
wait 600
tapElement card 2
expectFlag KitchenCabinetLock_2_CurrentImage 4
goto houseKitchen
wait 600
tapElement cabinet
wait 400
expectScene houseKitchenCabinetOpen
expectHidden pumpHandle
)");
}

// The content is kept in two flags, one naming whole flowers and one naming flour; grinding
// empties the first and fills the second, and taking the content clears its flag. Whatever is
// offered to a full mortar stays with the player, with a separate message for each pairing of
// flowers and flour.
TEST_F(FarmRooms, TheMortarHoldsOneThingAndGrindsFlowersToTheirFlour) {
    // Three flags tell whether the flowers are the right, blue ones. CorrectFlowersPlacedInMortar
    // turns true even when blue is merely offered over pink, CorrectFlowersGroundInMortar judges
    // what was really ground, and CorrectFlowersGround stays null until blue flour is made.
    expectPlays("mortar", at("houseKitchenCabinetOpen") + R"(tapElement pestle
wait 1500
expectItem pestle
tapElement mortar
wait 600
expectScene houseKitchenCabinetOpenMortar
giveItem pinkFlowers
giveItem blueFlowers
useItem pestle mortar
expectItem pestle
useItem pinkFlowers mortar
expectNoItem pinkFlowers
expectVisible pinkFlowers
expectFlag FlowersPlacedInMortar "pinkFlowers"
expectFlag CorrectFlowersPlacedInMortar false
useItem blueFlowers mortar
expectMessage Speech_Player_MortarHasFlowersAlready
expectItem blueFlowers
expectFlag CorrectFlowersPlacedInMortar true
useItem pestle mortar
expectItem pestle
expectHidden pinkFlowers
expectVisible pinkFlour
expectFlag GroundFlourInMortar "pinkFlour"
expectFlag FlowersPlacedInMortar null
expectFlag CorrectFlowersGroundInMortar false
expectFlag CorrectFlowersGround null
expectPlaying houseFlowerGrind
useItem blueFlowers mortar
expectMessage Speech_Player_MortarHasFlourAlready
expectItem blueFlowers
goto houseKitchenCabinetOpen
wait 300
goto houseKitchenCabinetOpenMortar
wait 600
expectVisible pinkFlour
tapElement mortar
wait 300
expectItem pinkFlour
expectHidden pinkFlour
expectFlag GroundFlourInMortar null
useItem blueFlowers mortar
expectFlag CorrectFlowersPlacedInMortar true
useItem pinkFlour mortar
expectMessage Speech_Player_MortarHasFlowersAlreadySoNoFlour
expectItem pinkFlour
tapElement mortar
wait 300
expectItem blueFlowers
expectFlag FlowersPlacedInMortar null
useItem blueFlowers mortar
useItem pestle mortar
expectVisible blueFlour
expectFlag CorrectFlowersGroundInMortar true
expectFlag CorrectFlowersGround true
useItem pinkFlour mortar
expectMessage Speech_Player_MortarHasFlourAlreadySoNoFlour
tapElement mortar
wait 300
expectItem blueFlour
expectFlag GroundFlourInMortar null
)");
}

// A tap on the page itself puts it away, and the script does this before reaching for the next
// book.
TEST_F(FarmRooms, TheBookcaseOpensOneBookAtATime) {
    expectPlays("books", at("houseKitchenBookcase") + R"(expectHidden page6
tapElement book 6
expectVisible page6
expectPlaying genericPaper
tapElement page6
wait 300
expectHidden page6
tapElement book 2
expectVisible page2
tapElement page2
wait 300
expectHidden page2
tapElement book 8
expectVisible page8
)");
}

// The photographs that must record nothing get 1500 ms before the check, while the one that counts
// must set the flag within 300 ms, so a late record would not slip past.
TEST_F(FarmRooms, APhotoWithTheFlashOfTheSixthBookIsRecorded) {
    // Another book open, or none: the photograph records nothing.
    expectPlays("photoOther", at("houseKitchenBookcase") + R"(tapElement book 2
photograph
wait 1500
expectFlag PhotoOfKitchenBookTaken null
tapElement page2
wait 300
photograph
wait 1500
expectFlag PhotoOfKitchenBookTaken null
tapElement book 6
photograph
wait 300
expectFlag PhotoOfKitchenBookTaken true
)");
}

TEST_F(FarmRooms, ACardSlidesToItsPlaceOnTheLock) {
    // A new game's cards sit at the middle place; a press lifts the card 58 units to the next.
    expectPlays("cardPlaces", at("houseKitchenCabinet") + R"(dump before.json
tapElement card 1
dump after.json
)");
    // Collects each card's vertical middle, (top + bottom) / 2, in dump order, so index 0 is the
    // card tapped as card 1.
    auto centres = [&](const std::string& file) {
        std::vector<double> ys;
        const nlohmann::json dump = nlohmann::json::parse(readFile(dir_ / file));
        for (const auto& e : dump["elements"])
            if (e["name"] == "card")
                ys.push_back((e["bounds"][1].get<double>() + e["bounds"][3].get<double>()) / 2);
        return ys;
    };
    const auto before = centres("before.json"), after = centres("after.json");
    // The sizes are asserted because reading [0] and [1] from a shorter list would be undefined
    // behaviour.
    ASSERT_EQ(before.size(), 5u);
    ASSERT_EQ(after.size(), 5u);
    const nlohmann::json first = nlohmann::json::parse(readFile(dir_ / "before.json"));
    // Relies on the background being the first element dumped. The reference points into first,
    // which must outlive it.
    const nlohmann::json& background = first["elements"][0]["bounds"];
    const double middle = (background[1].get<double>() + background[3].get<double>()) / 2;
    // Y grows downwards, so a resting card's centre is 5 units above the background's middle, and
    // one place up makes it 5 + 58 = 63.
    EXPECT_DOUBLE_EQ(before[0], middle - 5);
    EXPECT_DOUBLE_EQ(before[1], middle - 5);
    EXPECT_DOUBLE_EQ(after[0], middle - 63);
    EXPECT_DOUBLE_EQ(after[1], middle - 5);
}

}  // namespace
