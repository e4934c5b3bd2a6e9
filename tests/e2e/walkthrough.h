#pragma once
// The whole story as a player plays it, from a first launch to the ending and back at the main
// menu: only taps on the rooms and the HUD, items dropped, answers chosen and waits. No flag is set,
// no item given and no room jumped to, so every item and lock on the way must be reachable in play
// and in this order. The seed on the first line fixes every random start for the run (as the fresh
// documents folder fixes the rest); each lock is solved from the start that seed gives, as a player
// would read it off the screen. The test and the benchmark share these scripts.
#include <initializer_list>
#include <string>

#include "e2e/launch.h"

namespace e2e {

// Builds script text a line at a time, with the moves a player makes between rooms.
class WalkthroughScript {
  public:
    std::string text;

    void line(const std::string& command) { text += command + "\n"; }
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
    void answers(std::initializer_list<int> chosen) {
        for (int answer : chosen) line("chooseAnswer " + std::to_string(answer));
    }
    // The bedroom phone's keys: the layout lists 1 to 9, then the call key.
    void dial(const std::string& digits) {
        for (char d : digits) {
            line(std::string("tapElement button ") + d);
            line("wait 100");
        }
        line("tapElement button 10");
        line("wait 100");
    }
};

// The seed that fixes every random start of the walkthrough. Other things in play draw from the same
// source (the blinks, the yawns), so a line changed before a lock can move the lock's start: dump its
// flags at that point and write its taps again.
inline const std::string kWalkthroughSeed = "seed 3\n";

// From a fresh documents folder through the first town and the first trip to the bear room of the
// second town, back on its street: every random start of the story is drawn by then and kept in
// the save, so the second half plays the same whether it follows on or is continued later.
inline std::string walkthroughFirstHalf() {
    WalkthroughScript s;
    s.text = kWalkthroughSeed + kToPlay;
    // The opening plays through on its own and leaves the note in front of the saloon.
    s.line("waitUntil scene openingCutscene 3000");
    s.line("waitUntil scene outsideSaloon 72000");
    s.line("wait 600");
    s.take("note", "note");
    s.walk("saloonDoor", "saloon");
    s.take("goldenCarrot", "goldenCarrot8");
    s.walk("street", "outsideSaloon");
    s.walk("toShop", "outsideShop");

    // The alley's hatch: its colours, 3 3 1 5 2 4 under the seed, turned to 2 3 4 2 1 5, a step
    // round the five a tap.
    s.walk("alley", "alleyNearSaloon");
    s.walk("hatch", "alleyNearSaloonHatch");
    s.taps("symbol 1", 4);
    s.taps("symbol 3", 3);
    s.taps("symbol 4", 2);
    s.taps("symbol 5", 4);
    s.taps("symbol 6", 1);
    s.line("expectFlag AlleyHatchOpened true");
    s.arrive("saloonCellar");
    s.walk("barrel", "saloonCellarBarrel");
    s.take("rubberSeal", "rubberSeal");
    s.back("saloonCellar");
    s.walk("ladder", "alleyNearSaloon");
    s.walk("brokenCanteen", "alleyNearSaloonCanteen");
    s.line("useItem rubberSeal brokenCanteen");
    s.line("expectFlag CanteenFixed true");
    s.take("fixedCanteen", "canteen");
    s.back("alleyNearSaloon");
    s.walk("toShop", "outsideShop");

    // Up the street: the town hall's board and the desert sign each hide a carrot.
    s.walk("toTownHall", "outsideTownHall");
    s.walk("townHallDoor", "townHall");
    s.walk("board", "townHallBoard");
    s.take("goldenCarrot", "goldenCarrot3");
    s.back("townHall");
    s.walk("toStreet", "outsideTownHall");
    s.walk("toDesert", "desert");
    s.walk("sign", "desertSign");
    s.take("goldenCarrot", "goldenCarrot2");
    s.back("desert");
    s.walk("toTown", "outsideTownHall");

    // The house: the knife, the nursery's carrot, the teddy's gold, and the kitchen cabinet's card
    // lock (every card starts in the middle going up) with the pump's handle behind it.
    s.walk("toHouse", "outsideHouse");
    s.walk("houseDoor", "house");
    s.take("knife", "knife");
    s.walk("hallDoor", "houseHall");
    s.walk("kidsRoomDoor", "houseKidsRoom");
    s.walk("blox", "houseBlox");
    s.take("goldenCarrot", "goldenCarrot1");
    s.back("houseKidsRoom");
    s.walk("teddy", "houseTeddy");
    s.line("useItem knife teddy");
    s.line("expectFlag HouseTeddyCut true");
    s.take("cutGold", "gold");
    s.back("houseKidsRoom");
    s.back("houseHall");
    s.walk("stairsDown", "house");
    s.walk("kitchenDoor", "houseKitchen");
    s.walk("bookcase", "houseKitchenBookcase");
    s.take("slider", "slider");
    s.back("houseKitchen");
    s.walk("cabinet", "houseKitchenCabinet");
    s.line("useItem slider background");
    s.line("expectFlag KitchenCabinetCardReplaced true");
    s.taps("card 1", 6);
    s.taps("card 2", 1);
    s.taps("card 3", 5);
    s.taps("card 4", 4);
    s.taps("card 5", 2);
    s.line("expectFlag HouseKitchenCabinetOpened true");
    s.arrive("houseKitchenCabinetOpen");
    s.take("pumpHandle", "pumpHandle");
    s.back("houseKitchen");
    s.back("house");
    s.back("outsideHouse");

    // The grounds: carrots from the garden, water from the mended pump, the barn's carrot, the
    // doctored coffee beside the mule calmer, and the mule.
    s.walk("toGarden", "outsideHouseGarden");
    s.line("tapElement carrotTops");
    s.line("wait 300");
    s.take("carrots", "carrots");
    s.back("outsideHouse");
    s.walk("toBarn", "outsideHouseOutsideBarn");
    s.line("useItem pumpHandle pump");
    s.line("expectFlag PumpFixed true");
    s.line("useItem canteen pump");
    s.line("tapElement pump");
    s.line("expectFlag CanteenFilled true");
    s.line("wait 300");
    s.take("canteen", "fullCanteen");
    s.walk("barnDoor", "outsideHouseBarn");
    s.take("goldenCarrot", "goldenCarrot5");
    s.walk("tranquilizer", "outsideHouseBarnTranquilizer");
    s.line("tapElement druggedCoffeeJar");
    s.line("wait 1500");
    s.line("expectItem druggedCoffeeJar");
    s.back("outsideHouseBarn");
    // Talk, the mules, the blue one, it will do, its rent, the carrots, the deal; goodbye.
    s.line("tapElement salesman");
    s.answers({1, 2, 1, 1, 1, 1});
    s.line("waitUntil message Speech_Salesman_ThoseCarrotsWillDo 3000");
    s.line("chooseAnswer 1");
    s.line("expectFlag MuleRented true");
    s.line("chooseAnswer 1");
    s.line("waitUntil message Speech_Salesman_TakeMilesOff2 1000");
    s.line("wait 3100");
    s.line("expectItem mule");
    s.walk("door", "outsideHouseOutsideBarn");
    s.back("outsideHouse");
    s.back("outsideTownHall");
    s.walk("toShop", "outsideShop");

    // The gold buys the screwdriver, which unplugs the cellar's barrel.
    s.walk("shopDoor", "shop");
    s.walk("counter", "shopCounter");
    s.line("useItem gold django");
    s.line("waitUntil message Item_Screwdriver_OnPickup 6000");
    s.line("expectItem screwdriver");
    s.back("shop");
    s.back("outsideShop");
    s.walk("alley", "alleyNearSaloon");
    s.walk("hatch", "saloonCellar");
    s.line("useItem screwdriver barrel");
    s.line("expectFlag SaloonBarrelUnplugged true");
    s.walk("ladder", "alleyNearSaloon");
    s.walk("toShop", "outsideShop");
    s.walk("toSaloon", "outsideSaloon");

    // At the bar the house rum sends the barman down to the barrel, and the photograph is free to
    // take; he comes back talking.
    s.walk("saloonDoor", "saloon");
    s.walk("bar", "saloonBar");
    s.line("tapElement barman");
    s.answers({3, 1, 1});
    s.line("expectFlag SaloonBarmanChangingBarrel true");
    s.line("wait 400");
    s.walk("photo", "saloonBarPhoto");
    s.take("photo", "photo");
    s.line("tapHud back");
    s.line("waitUntil scene saloonBar 2000");
    s.answers({1, 1, 1});
    s.line("waitUntil message Speech_Barman_ScrewQuestion4 2000");
    s.back("saloon");

    // The photograph makes the drunk man confess, and his green chip completes the poker table.
    s.line("useItem photo man");
    s.line("expectFlag SaloonDrunkManCaught true");
    s.line("chooseAnswer 2");
    s.line("waitUntil message Speech_DrunkMan_WhereIsCadwen 2000");
    s.line("waitUntil visible pokerChip 3000");
    s.take("pokerChip", "pokerChip");
    s.walk("hallway", "saloonHallway");
    s.walk("pokerRoomDoor", "saloonPokerRoom");
    s.walk("table", "saloonPokerRoomTable");
    s.line("useItem pokerChip background");
    s.line("expectFlag SaloonPokerChipReplaced true");
    // The cards lie yes yes yes no yes no under the seed (a back shows for a "yes"); the second
    // and the fifth turn face up, their backs the second and then the third still shown.
    s.line("tapElement cardBack 2");
    s.line("tapElement cardBack 3");
    s.line("expectFlag SaloonPokerTableCardsCorrect true");
    // Chips in layout order red, blue, purple, yellow, green; three swaps put each on its spot.
    for (const char* chip : {"chip 1", "chip 2", "chip 1", "chip 4", "chip 5", "chip 3"})
        s.line(std::string("tapElement ") + chip);
    s.line("expectFlag SaloonPokerTableComplete true");
    s.line("waitUntil visible goldenCarrot 1000");
    s.line("wait 300");
    s.take("goldenCarrot", "goldenCarrot4");
    s.back("saloonPokerRoom");
    s.walk("door", "saloonHallway");

    // The club's closet door: its numerals, i v x v i x v x under the seed, turned to
    // v x i v i i i x (each tap the next of i, v, x), and the crowbar inside.
    s.walk("clubDoor", "saloonZodiac");
    s.walk("door", "saloonZodiacDoorLock");
    for (int slot : {1, 2, 3, 6, 7, 7}) s.line("tapElement slot" + std::to_string(slot));
    s.line("expectFlag SaloonZodiacDoorUnlocked true");
    s.arrive("saloonZodiacCloset");
    s.take("crowbar", "crowbar");
    s.back("saloonZodiac");
    s.walk("hallwayDoor", "saloonHallway");
    s.walk("saloonDoor", "saloon");
    s.walk("street", "outsideSaloon");

    // The sheriff, up all night, hands over his coffee voucher and its code.
    s.walk("jail", "jail");
    s.line("tapElement sheriff");
    s.answers({2, 1});
    s.line("waitUntil message Speech_Sheriff_HeresTheVoucher 3000");
    s.line("expectFlag JailCoffeeVoucherShown true");
    s.line("waitUntil visible voucher 3000");
    s.walk("voucher", "jailVoucher");
    s.back("jail");
    s.walk("door", "outsideSaloon");

    // The hotel: the doctored jar on the kitchen's coffee spot, then coffee ordered from the
    // bedroom's phone with the voucher's code, and the waiter's cup brewed from that jar.
    s.walk("hotelDoor", "hotel");
    s.walk("kitchenDoor", "hotelKitchen");
    s.take("coffeeJar", "coffeeJar");
    s.line("useItem druggedCoffeeJar coffeeJarHotspot");
    s.line("expectFlag HotelKitchenJarInCoffeeSpot \"druggedCoffeeJar\"");
    s.walk("lobbyDoor", "hotel");
    s.walk("hall", "hotelHall");
    s.walk("stairs", "hotelBedroom");
    s.walk("phone", "hotelBedroomPhone");
    // Room service, coffee, the caffeinated kind, a voucher, its code.
    s.dial("572");
    s.line("wait 4200");
    s.answers({2, 1, 1, 1});
    s.line("wait 600");
    s.dial("22174");
    s.line("expectMessage Speech_RoomService_CoffeeOnItsWay");
    s.line("expectFlag HotelCoffeeOrdered true");
    s.back("hotelBedroom");
    s.line("expectFlag HotelDoorKnocking true");
    s.walk("door", "hotelBedroomDoor");
    s.line("waitUntil message Speech_Walt_Hello 2000");
    s.take("coffee", "druggedCoffee");
    s.back("hotelBedroom");
    s.walk("door", "hotelHall");
    s.walk("lobby", "hotel");
    s.walk("door", "outsideSaloon");

    // The doctored cup puts the sheriff to sleep for good, and his badge is free to take.
    s.walk("jail", "jail");
    s.line("useItem druggedCoffee sheriff");
    s.line("waitUntil message Speech_Sheriff_CoffeeTastesFunny 4000");
    s.line("expectFlag SheriffAsleep true");
    s.take("badge", "badge");
    s.walk("door", "outsideSaloon");

    // The wagon: everything the first trip needs is held, and the gate lets the player set off.
    s.walk("toWagon", "outsideWagon");
    for (const char* item : {"mule", "fullCanteen", "goldenCarrot1", "goldenCarrot2", "goldenCarrot3",
                             "goldenCarrot4", "goldenCarrot5", "goldenCarrot8", "crowbar", "badge"})
        s.line(std::string("expectItem ") + item);
    s.line("tapElement town2");
    s.line("expectFlag TravelingToTown2 true");
    s.line("waitUntil scene traveling 1000");
    s.line("waitUntil scene town2Outside 7000");
    s.line("wait 600");

    // The reserved plot's blocks open the bear room, with its golden carrot. The door starts from its
    // layout's arrangement at every visit; four swaps (two presses each) put every block on its place.
    s.walk("toChurch", "town2OutsideChurch");
    s.walk("toSteps", "town2OutsideChurchSteps");
    s.walk("reversedPlot", "town2ChurchOutsideReversedPlot");
    for (int block : {1, 4, 4, 2, 4, 5, 4, 3}) s.line("tapElement block " + std::to_string(block));
    s.line("expectFlag BearRoomUnlocked true");
    s.arrive("town2ChurchOutsideReversedPlotInside");
    s.take("goldenCarrot", "goldenCarrot6");
    s.back("town2OutsideChurchSteps");
    s.back("town2OutsideChurch");
    s.walk("toStreet", "town2Outside");
    return s.text;
}

// From the second town's street to the ending, its credits, the final tap, the main menu and a new
// game's opening.
inline std::string walkthroughSecondHalf() {
    WalkthroughScript s;
    s.line("expectScene town2Outside");
    for (const char* item : {"goldenCarrot1", "goldenCarrot2", "goldenCarrot3", "goldenCarrot4",
                             "goldenCarrot5", "goldenCarrot6", "goldenCarrot8", "crowbar", "badge"})
        s.line(std::string("expectItem ") + item);
    // The records office: the ninth carrot lies there, and the keeper opens up to the badge.
    s.walk("recordsOffice", "town2RecordsOffice");
    s.take("goldenCarrot", "goldenCarrot9");
    s.line("useItem badge recordsKeeper");
    s.line("expectFlag SheriffBadgeShown true");
    s.line("waitUntil message Speech_RecordsKeeper_ArentYouALittleShort 1000");
    s.walk("recordsNZ", "town2RecordsOfficeRecordsNZ");
    s.back("town2RecordsOffice");
    s.walk("door", "town2Outside");

    // The church: the crowbar brings the dark room's wall down, and the crypt's carrot glints in
    // a niche behind it.
    s.walk("toChurch", "town2OutsideChurch");
    s.walk("churchDoor", "town2Church");
    s.walk("darkRoom", "town2ChurchDarkRoom");
    s.line("useItem crowbar wall");
    s.line("expectFlag CryptWallDestroyed true");
    s.arrive("town2ChurchDarkRoomOpenWall");
    s.walk("hole", "town2ChurchCrypt");
    s.take("goldenCarrot", "goldenCarrot7");
    s.back("town2ChurchDarkRoomOpenWall");
    s.back("town2Church");
    s.back("town2OutsideChurch");

    // The wizard's gate: nine carrots, one at a time, each counted; the ninth opens it.
    s.walk("wizardGate", "town2Gandalf");
    for (int n = 1; n <= 9; ++n) {
        const std::string carrot = "goldenCarrot" + std::to_string(n);
        s.line("useItem " + carrot + " gandalf");
        s.line("expectNoItem " + carrot);
        s.line("expectFlag TotalGoldenCarrotsHandedToWizard " + std::to_string(n));
        const int missing = 9 - n;
        if (missing > 0)
            s.line("waitUntil message Splendid, a golden carrot! Only " + std::to_string(missing) +
                   (missing == 1 ? " more to go. Nearly there!" : " more to go.") + " 1500");
    }
    s.line("expectFlag FinalGateOpened true");
    s.line("waitUntil message Speech_Wizard_GiveLastCarrot 1500");
    s.line("wait 3000");
    // Behind the gate the cardboard figure holds the teacher's note, which starts the ending.
    s.line("tapElement gate");
    s.arrive("town2CardboardBrodwick");
    s.line("expectFlag CardboardTextSeen true");
    s.line("tapElement note");
    s.line("waitUntil scene endingCutscene 2000");

    // The ending plays to its credits and the machine that switches off; the prompt that follows
    // takes the one tap, which wipes the slot and returns to the main menu.
    s.line("waitUntil visible machine 40000");
    s.line("wait 55200");
    s.line("tapElement tapAnywhere");
    s.line("waitUntil scene mainMenu 2000");
    s.line("wait 100");
    s.line("expectNotPlaying endingCutscene");
    // The finished story is gone from its slot: play begins it again with the opening.
    s.line("tapElement play");
    s.line("waitUntil scene openingCutscene 3000");
    s.line("expectNoItem note");
    return s.text;
}

}  // namespace e2e
