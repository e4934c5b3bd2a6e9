// The sample game's items played through the real executable: a pick-up with its line that stays
// picked up on the next visit, the description in the inventory, a key used on a chest, refusals,
// a combination, and the combined item fishing a coin out of the attic floor.
#include <nlohmann/json.hpp>
#include <tuple>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

class SampleInventory : public ProgramTest {};

// One run carries the items along a chain: the key from the shop opens the cellar's chest, then
// the attic's magnet and twine, each refused when used alone, are combined into the item that
// fishes out the coin. The order matters, since each use needs what an earlier step put in the
// inventory.
TEST_F(SampleInventory, PickUpCombineAndUseItemsOnTheRooms) {
    fs::path script = write("items.txt", kToPlay + R"(wait 1300
expectScene start
tapElement shopDoor
wait 700
tapElement key
wait 100
expectItem key
expectHidden key
expectMessage Item_Key_OnPickup
examine key
dump examined.json
tapElement close
wait 100
expectFlag InventoryFirstClosed true
tapElement door
wait 700
tapElement shopDoor
wait 700
expectScene shop
expectHidden key
tapElement door
wait 700
tapElement hatch
wait 700
expectScene cellar
useItem key chest
wait 100
expectFlag ChestOpened true
tapElement lamp
tapElement stairs
wait 700
expectScene attic
wait 2000
tapElement magnet
wait 100
expectMessage Item_Magnet_OnPickup
tapElement twine
wait 100
useItem magnet floorCrack
wait 100
expectMessage Speech_Player_CantReachIt
useItem twine window
wait 100
expectMessage Description_Generic_ItemDoesntWork
expectItem twine
combine magnet twine
expectItem magnetOnTwine
expectNoItem magnet
expectNoItem twine
dump combined.json
tapElement close
wait 100
useItem magnetOnTwine floorCrack
wait 100
expectItem coin
expectFlag AtticCoinFished true
expectMessage Item_Coin_OnPickup
save
dump end.json
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    json examined = json::parse(readFile(dir_ / "examined.json"));
    EXPECT_EQ(examined["overlays"].back(), "inventory");
    // The inventory shows the item's display name, Key, where scripts and the items list use its
    // id, key.
    EXPECT_EQ(examined["inventory"]["shown"]["name"], "Key");
    EXPECT_EQ(examined["inventory"]["shown"]["description"], "A small iron key.");

    json combined = json::parse(readFile(dir_ / "combined.json"));
    EXPECT_EQ(combined["inventory"]["shown"]["name"], "Magnet on twine") << "the made item is displayed";
    // The newest item comes first: the made item stands before the key, and the coin later goes in
    // front of both. The key is still listed although it has opened the chest.
    EXPECT_EQ(combined["items"], json({"magnetOnTwine", "key"}));

    json end = json::parse(readFile(dir_ / "end.json"));
    EXPECT_EQ(end["items"], json({"coin", "magnetOnTwine", "key"}));
    EXPECT_EQ(end["overlays"], json({"environment", "hud"})) << "the inventory closed after the use";
    // contains looks up object keys, so the picked-up record is keyed by item id. It is kept apart
    // from the items held, which lose the twine once it is combined.
    EXPECT_TRUE(end["flags"]["inventory-pickedUpItems"].contains("twine")) << "kept when combined away";
    EXPECT_FALSE(end["flags"]["inventory-items"].contains("twine"));

    // The next run resumes with the items held and the key still gone from the shop.
    fs::path again = write("again.txt", kToPlayAgain + R"(wait 1300
expectScene attic
expectItem coin
expectItem key
expectNoItem magnet
goto shop
wait 700
expectHidden key
)");
    // The documents folder is deliberately not cleared between the two runs: this one depends on
    // the game the first script saved, and so enters by kToPlayAgain. It resumes in the attic, the
    // last room visited.
    r = run({"--script", again.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(SampleInventory, UsingAnItemThatIsNotHeldOrOnNothingFailsTheLine) {
    for (auto [text, line, says] :
         {std::tuple{kToPlay + "wait 1300\nuseItem key shopDoor\n", ":5:", "not held"},
          std::tuple{
              kToPlay + "wait 1300\ngoto shop\nwait 700\ntapElement key\nwait 100\nuseItem key nothingHere\n",
              ":9:", "nothingHere"},
          std::tuple{kToPlay + "wait 1300\ncombine key coin\n", ":5:", "not held"}}) {
        // Without this the key picked up in the second case could still be held in the third,
        // which expects it not to be.
        forgetDocuments();
        fs::path script = write("bad.txt", text);
        Result r = run({"--script", script.string()});
        EXPECT_EQ(r.exitCode, 1) << text;
        EXPECT_NE(r.err.find(std::string("bad.txt") + line), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
    }
}

}  // namespace
