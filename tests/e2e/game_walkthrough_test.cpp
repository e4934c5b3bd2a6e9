// The first town played from a first launch to the wagon's travel gate, as a player plays it: only
// taps on the rooms and the HUD, items dropped, answers chosen and waits. No flag is set, no item
// given and no room jumped to, so every item and lock on the way must be reachable in play and in
// this order. The seeds fix the two random locks on the way (the hatch's colours, the poker
// cards), which a player would read off the screen.
#include <string>

#include "e2e/program.h"

namespace {

using namespace e2e;

class GameWalkthrough : public GameProgramTest {
  protected:
    std::string script_ = kToPlay;

    void line(const std::string& text) { script_ += text + "\n"; }
    // A door or a close-up of the room: the next scene, once its fade-in lets it take touches.
    void walk(const std::string& element, const std::string& scene) {
        line("tapElement " + element);
        arrive(scene);
    }
    void back(const std::string& scene) {
        line("tapHud back");
        arrive(scene);
    }
    void arrive(const std::string& scene) {
        line("waitUntil scene " + scene + " 2000");
        line("wait 600");
    }
    // A pickup lying in the room; the item is held as soon as it is touched.
    void take(const std::string& element, const std::string& item) {
        line("tapElement " + element);
        line("wait 200");
        line("expectItem " + item);
    }
    void taps(const std::string& element, int times) {
        for (int i = 0; i < times; ++i) line("tapElement " + element);
    }
};

TEST_F(GameWalkthrough, TheFirstTownFromTheOpeningToTheWagonWithTheMuleTheWaterAndSixCarrots) {
    // The opening plays through on its own and leaves the note in front of the saloon.
    line("waitUntil scene openingCutscene 3000");
    line("waitUntil scene outsideSaloon 72000");
    line("wait 600");
    take("note", "note");
    walk("saloonDoor", "saloon");
    take("goldenCarrot", "goldenCarrot8");
    walk("street", "outsideSaloon");
    walk("toShop", "outsideShop");

    // The alley's hatch: its colours 4 3 1 2 5 5 under this seed, to be turned to 2 3 4 2 1 5.
    walk("alley", "alleyNearSaloon");
    line("seed 1");
    walk("hatch", "alleyNearSaloonHatch");
    taps("symbol 1", 3);
    taps("symbol 3", 3);
    taps("symbol 5", 1);
    line("expectFlag AlleyHatchOpened true");
    arrive("saloonCellar");
    walk("barrel", "saloonCellarBarrel");
    take("rubberSeal", "rubberSeal");
    back("saloonCellar");
    walk("ladder", "alleyNearSaloon");
    walk("brokenCanteen", "alleyNearSaloonCanteen");
    line("useItem rubberSeal brokenCanteen");
    line("expectFlag CanteenFixed true");
    take("fixedCanteen", "canteen");
    back("alleyNearSaloon");
    walk("toShop", "outsideShop");

    // Up the street: the town hall's board and the desert sign each hide a carrot.
    walk("toTownHall", "outsideTownHall");
    walk("townHallDoor", "townHall");
    walk("board", "townHallBoard");
    take("goldenCarrot", "goldenCarrot3");
    back("townHall");
    walk("toStreet", "outsideTownHall");
    walk("toDesert", "desert");
    walk("sign", "desertSign");
    take("goldenCarrot", "goldenCarrot2");
    back("desert");
    walk("toTown", "outsideTownHall");

    // The house: the knife, the nursery's carrot, the teddy's gold, and the kitchen cabinet's card
    // lock (every card starts in the middle going up) with the pump's handle behind it.
    walk("toHouse", "outsideHouse");
    walk("houseDoor", "house");
    take("knife", "knife");
    walk("hallDoor", "houseHall");
    walk("kidsRoomDoor", "houseKidsRoom");
    walk("blox", "houseBlox");
    take("goldenCarrot", "goldenCarrot1");
    back("houseKidsRoom");
    walk("teddy", "houseTeddy");
    line("useItem knife teddy");
    line("expectFlag HouseTeddyCut true");
    take("cutGold", "gold");
    back("houseKidsRoom");
    back("houseHall");
    walk("stairsDown", "house");
    walk("kitchenDoor", "houseKitchen");
    walk("bookcase", "houseKitchenBookcase");
    take("slider", "slider");
    back("houseKitchen");
    walk("cabinet", "houseKitchenCabinet");
    line("useItem slider background");
    line("expectFlag KitchenCabinetCardReplaced true");
    taps("card 1", 6);
    taps("card 2", 1);
    taps("card 3", 5);
    taps("card 4", 4);
    taps("card 5", 2);
    line("expectFlag HouseKitchenCabinetOpened true");
    arrive("houseKitchenCabinetOpen");
    take("pumpHandle", "pumpHandle");
    back("houseKitchen");
    back("house");
    back("outsideHouse");

    // The grounds: carrots from the garden, water from the mended pump, and the barn's mule.
    walk("toGarden", "outsideHouseGarden");
    line("tapElement carrotTops");
    line("wait 300");
    take("carrots", "carrots");
    back("outsideHouse");
    walk("toBarn", "outsideHouseOutsideBarn");
    line("useItem pumpHandle pump");
    line("expectFlag PumpFixed true");
    line("useItem canteen pump");
    line("tapElement pump");
    line("expectFlag CanteenFilled true");
    line("wait 300");
    take("canteen", "fullCanteen");
    walk("barnDoor", "outsideHouseBarn");
    take("goldenCarrot", "goldenCarrot5");
    // Talk, the mules, the blue one, it will do, its rent, the carrots, the deal; goodbye.
    line("tapElement salesman");
    for (int answer : {1, 2, 1, 1, 1, 1}) line("chooseAnswer " + std::to_string(answer));
    line("waitUntil message Speech_Salesman_ThoseCarrotsWillDo 3000");
    line("chooseAnswer 1");
    line("expectFlag MuleRented true");
    line("chooseAnswer 1");
    line("waitUntil message Speech_Salesman_TakeMilesOff2 1000");
    line("wait 3100");
    line("expectItem mule");
    walk("door", "outsideHouseOutsideBarn");
    back("outsideHouse");
    back("outsideTownHall");
    walk("toShop", "outsideShop");

    // The gold buys the screwdriver, which unplugs the cellar's barrel.
    walk("shopDoor", "shop");
    walk("counter", "shopCounter");
    line("useItem gold django");
    line("waitUntil message Item_Screwdriver_OnPickup 6000");
    line("expectItem screwdriver");
    back("shop");
    back("outsideShop");
    walk("alley", "alleyNearSaloon");
    walk("hatch", "saloonCellar");
    line("useItem screwdriver barrel");
    line("expectFlag SaloonBarrelUnplugged true");
    walk("ladder", "alleyNearSaloon");
    walk("toShop", "outsideShop");
    walk("toSaloon", "outsideSaloon");

    // At the bar the house rum sends the barman down to the barrel, and the photograph is free to
    // take; he comes back talking.
    walk("saloonDoor", "saloon");
    walk("bar", "saloonBar");
    line("tapElement barman");
    for (int answer : {3, 1, 1}) line("chooseAnswer " + std::to_string(answer));
    line("expectFlag SaloonBarmanChangingBarrel true");
    line("wait 400");
    walk("photo", "saloonBarPhoto");
    take("photo", "photo");
    line("tapHud back");
    line("waitUntil scene saloonBar 2000");
    for (int answer : {1, 1, 1}) line("chooseAnswer " + std::to_string(answer));
    line("waitUntil message Speech_Barman_ScrewQuestion4 2000");
    back("saloon");

    // The photograph makes the drunk man confess, and his green chip completes the poker table.
    line("useItem photo man");
    line("expectFlag SaloonDrunkManCaught true");
    line("chooseAnswer 2");
    line("waitUntil message Speech_DrunkMan_WhereIsCadwen 2000");
    line("waitUntil visible pokerChip 3000");
    take("pokerChip", "pokerChip");
    walk("hallway", "saloonHallway");
    walk("pokerRoomDoor", "saloonPokerRoom");
    // Every card face up under this seed: the first and the third turn over.
    line("seed 2");
    walk("table", "saloonPokerRoomTable");
    line("useItem pokerChip background");
    line("expectFlag SaloonPokerChipReplaced true");
    line("tapElement card 1");
    line("tapElement card 2");
    line("expectFlag SaloonPokerTableCardsCorrect true");
    // Chips in layout order red, blue, purple, yellow, green; three swaps put each on its spot.
    for (const char* chip : {"chip 1", "chip 2", "chip 1", "chip 4", "chip 5", "chip 3"})
        line(std::string("tapElement ") + chip);
    line("expectFlag SaloonPokerTableComplete true");
    line("waitUntil visible goldenCarrot 1000");
    line("wait 300");
    take("goldenCarrot", "goldenCarrot4");
    back("saloonPokerRoom");
    walk("door", "saloonHallway");
    walk("saloonDoor", "saloon");
    walk("street", "outsideSaloon");

    // The wagon: everything the first trip needs is held, and the gate lets the player set off.
    walk("toWagon", "outsideWagon");
    for (const char* item : {"mule", "fullCanteen", "goldenCarrot1", "goldenCarrot2", "goldenCarrot3",
                             "goldenCarrot4", "goldenCarrot5", "goldenCarrot8"})
        line(std::string("expectItem ") + item);
    line("tapElement town2");
    line("expectFlag TravelingToTown2 true");

    // Two minutes of frames: the small window keeps the software rasteriser's share down.
    Result r = play("walkthrough.txt", script_, {"--size", "240x160"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace
