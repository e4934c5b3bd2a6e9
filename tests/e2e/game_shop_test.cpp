// The shop and the wagon played through the game's own program: the keeper's talk to each of its
// ends and the goods he puts out, every trade at the counter (and the drops that trade nothing),
// the triangle lock on his box, and the wagon's dial lock with the gunpowder inside.
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

// Plays the shop and the wagon through scripts run by the game program, with the expect lines
// checked during play and the dumps examined afterwards. Scripts start from at(), which is given a
// scene and, where needed, setup lines that put flags and items in place. A test may play several
// scripts, each from a new game, so whatever a script relies on has to be in its own setup. The
// trades, the box and the dials are followed through the flags they change, the items held and the
// scene reached.
class GameShop : public GameProgramTest {
  protected:
    // Each run starts a new game from a first launch.
    void expectPlays(const std::string& name, const std::string& script) {
        // Must come before play: otherwise items and flags from an earlier script in the same test
        // could carry over, such as the wig already won when the potato is traded a second time.
        forgetDocuments();
        Result r = play(name + ".txt", script);
        // The script name is in the failure text because one test can play more than one.
        EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err;
    }
    // Returns -1 both for an element that is not in the dump and for one without an alpha. Neither
    // equals the 0 or 1 the tests expect, so a wrong name cannot pass as a hidden good.
    static double alphaOf(const json& state, const std::string& name) {
        for (const auto& e : state["elements"])
            if (e["name"] == name) return e.value("alpha", -1.0);
        return -1;
    }
};

// Answers 2, 3 and 4 leave the talk open, so the next answer follows without another tap on the
// keeper. Answer 1 sets TradeHasBeenSeen, and answer 5 says goodbye and closes the talk.
TEST_F(GameShop, TheKeepersTalkPlaysToEveryEndAndPutsOutTheGoods) {
    expectPlays("talk", at("shopCounter") + R"(dump before.json
tapElement django
chooseAnswer 2
waitUntil message Speech_ShopKeeper_SpellItReply 2000
chooseAnswer 3
waitUntil message Speech_ShopKeeper_SunglassesReply 2000
chooseAnswer 4
waitUntil message Speech_ShopKeeper_MuleReply 2000
expectFlag TradeHasBeenSeen null
chooseAnswer 1
waitUntil message Speech_ShopKeeper_SellAnythingReply1 2000
expectFlag TradeHasBeenSeen true
wait 500
dump early.json
wait 1300
dump shown.json
tapElement django
chooseAnswer 5
waitUntil message Speech_ShopKeeper_Goodbye 2000
wait 600
expectAnswers 0
tapElement django
chooseAnswer 2
waitUntil message Speech_ShopKeeper_SpellItReply 2000
chooseAnswer 1
waitUntil message Speech_ShopKeeper_SellAnythingReply2 2000
wait 3000
expectAnswers 0
# The floor shows the goods now, and the fruit has its own words.
goto shop
wait 600
expectVisible box
expectVisible potato
expectVisible screwdriver
expectVisible wig
tapElement oranges
waitUntil message Speech_ShopKeeper_NotForSale 1000
tapElement apples
chooseAnswer 3
waitUntil message Speech_ShopKeeper_YoureAnIdiot 2000
tapElement counter
waitUntil scene shopCounter 2000
)");
    // The goods lag behind the flag: 500 after it they are still at alpha 0, and after another
    // 1300 they are fully shown.
    const json before = dumped("before.json"), early = dumped("early.json"), shown = dumped("shown.json");
    for (const char* good : {"box", "potato", "screwdriver", "wig"}) {
        EXPECT_EQ(alphaOf(before, good), 0) << good;
        EXPECT_EQ(alphaOf(early, good), 0) << good << " shows before its second";
        EXPECT_EQ(alphaOf(shown, good), 1) << good;
    }
    // The count must exist as 0 from the start; a missing flag would give null here and fail.
    EXPECT_EQ(before["flags"].value("TotalCandlesGiven", json()), json(0));
}

// The wig is given directly, without a trade, so the floor must hide it for being held and not
// because a trade ran. Entering the shop again lets the room take up the new flag and item.
TEST_F(GameShop, TheFloorHidesTheGoodsUntilShownAndEachOnceObtained) {
    expectPlays("floor", at("shop") + R"(expectHidden box
expectHidden potato
expectHidden wig
setFlag TradeHasBeenSeen true
giveItem wig
goto shop
wait 600
expectVisible box
expectVisible screwdriver
expectHidden wig
)");
}

TEST_F(GameShop, GoldBuysTheScrewdriverFromTheKeeperOrTheGoodAlone) {
    // Gold is taken even before the goods are out; on any other element nothing happens.
    // The keeper's line is read first, the good already held, and its own pick-up line follows.
    expectPlays("goldEarly", at("shopCounter", "giveItem gold\n") + R"(useItem gold django
expectPlaying shopTradeComplete
waitUntil message Speech_ShopKeeper_TradeComplete 500
expectItem screwdriver
expectNoItem gold
wait 1500
expectMessage Speech_ShopKeeper_TradeComplete
waitUntil message Item_Screwdriver_OnPickup 5000
)");
    // Gold dropped on the wrong goods must be kept, which is checked before the real trade because
    // that uses it up.
    expectPlays("goldOnGood", at("shopCounter", "setFlag TradeHasBeenSeen true\ngiveItem gold\n") +
                                  R"(useItem gold potato
wait 300
expectItem gold
expectNoItem screwdriver
useItem gold wig
wait 300
expectItem gold
tapElement screwdriver
waitUntil message Speech_ShopKeeper_ScrewdriverTrade 1000
useItem gold screwdriver
expectPlaying shopTradeComplete
waitUntil message Speech_ShopKeeper_TradeComplete 500
waitUntil message Item_Screwdriver_OnPickup 5000
expectItem screwdriver
expectHidden screwdriver
goto shop
wait 600
expectHidden screwdriver
)");
}

// Each candle box adds 4, so the count goes 4, 8, 12, 16, and the potato is handed over only at
// 16. The boxes go in turn to the potato and to the keeper, which shows that both accept them and
// share one total.
TEST_F(GameShop, SixteenCandlesBuyThePotatoAndThePotatoTheWig) {
    // The first tap on the potato explains the price and sets a flag; later taps tell the count so
    // far, beginning with 0. The fourth box brings the completed trade in place of another count.
    expectPlays("candles", at("shopCounter",
                              "setFlag TradeHasBeenSeen true\ngiveItem candleBox1\ngiveItem "
                              "candleBox2\ngiveItem candleBox3\ngiveItem candleBox4\n") +
                               R"(tapElement potato
waitUntil message Speech_ShopKeeper_PotatoTrade 1000
expectFlag FirstPotatoTradeMessageSeen true
skipMessage
tapElement potato
waitUntil message Speech_ShopKeeper_OnlyHave0Candles 1000
useItem candleBox1 potato
waitUntil message Speech_ShopKeeper_NowHave4Candles 1000
expectFlag TotalCandlesGiven 4
expectNoItem candleBox1
tapElement potato
waitUntil message Speech_ShopKeeper_OnlyHave4Candles 1000
useItem candleBox2 django
waitUntil message Speech_ShopKeeper_NowHave8Candles 1000
useItem candleBox3 potato
waitUntil message Speech_ShopKeeper_NowHave12Candles 1000
tapElement potato
waitUntil message Speech_ShopKeeper_OnlyHave12Candles 1000
expectNoItem potato
useItem candleBox4 django
expectPlaying shopTradeComplete
waitUntil message Speech_ShopKeeper_TradeComplete 500
waitUntil message Item_Potato_OnPickup 5000
expectFlag TotalCandlesGiven 16
expectItem potato
expectHidden potato
useItem potato wig
expectPlaying shopTradeComplete
waitUntil message Speech_ShopKeeper_TradeComplete 500
waitUntil message Item_Wig_OnPickup 5000
expectItem wig
expectNoItem potato
expectHidden wig
)");
    // The potato on the keeper trades too; on the potato's own element it does nothing. The keeper's
    // line tapped away brings the pick-up line at once.
    expectPlays("potatoOnKeeper", at("shopCounter", "setFlag TradeHasBeenSeen true\ngiveItem potato\n") +
                                      R"(useItem potato potato
wait 300
expectItem potato
expectNoItem wig
useItem potato django
expectPlaying shopTradeComplete
waitUntil message Speech_ShopKeeper_TradeComplete 500
skipMessage
waitUntil message Item_Wig_OnPickup 200
expectItem wig
expectNoItem potato
expectHidden wig
)");
}

TEST_F(GameShop, TheBoxOpensOnlyWithItsPatternAndThenStraightToTheOpenView) {
    // The start pattern goes in through flags set before the scene is entered, so that no random
    // draw decides it.
    std::string setUp = "setFlag TradeHasBeenSeen true\n";
    // Triangle 8 is the one out of place.
    const int start[8] = {1, -1, -1, -1, -1, 1, 1, 1};
    // The array counts from 0 and the flags from 1, hence k + 1.
    for (int k = 0; k < 8; ++k)
        setUp +=
            "setFlag ShopBox_Triangle" + std::to_string(k + 1) + "_YScale " + std::to_string(start[k]) + "\n";
    // A tap flips the sign of one triangle. Tapping 1 takes it from 1 to -1, which is wrong, so
    // the box stays shut; tapping it again restores 1, and tapping 8 gives 1, -1, -1, -1, -1, 1,
    // 1, -1, which opens it.
    expectPlays("box", at("shopCounter", setUp) + R"(tapElement box
chooseAnswer 2
wait 600
expectScene shopCounter
tapElement box
chooseAnswer 1
waitUntil scene shopCounterBoxPuzzle 2000
wait 600
tapElement triangle 1
expectFlag ShopBox_Triangle1_YScale -1
wait 800
expectScene shopCounterBoxPuzzle
expectFlag ShopBoxOpened null
tapElement triangle 1
tapElement triangle 8
expectFlag ShopBoxOpened true
expectFlag game-previousSceneName "shopCounterBoxOpen"
waitUntil scene shopCounterBoxOpen 1500
goto shopCounter
wait 600
tapElement box
waitUntil scene shopCounterBoxOpen 1500
)");
}

// The seed makes the draw repeatable, but the test does not depend on the pattern it yields, only
// on its being kept after leaving the scene and coming back.
TEST_F(GameShop, TheBoxsRandomStartIsDrawnOnceAndKept) {
    expectPlays("boxStart", at("shopCounterBoxPuzzle", "seed 7\n") + R"(dump first.json
goto shopCounter
wait 600
goto shopCounterBoxPuzzle
wait 600
dump again.json
)");
    const json first = dumped("first.json"), again = dumped("again.json");
    for (int k = 1; k <= 8; ++k) {
        const std::string flag = "ShopBox_Triangle" + std::to_string(k) + "_YScale";
        const json value = first["flags"].value(flag, json());
        // A flag that was never written reads as null and fails, so this also proves that all
        // eight were drawn.
        EXPECT_TRUE(value == json(1) || value == json(-1)) << flag << " " << value;
        EXPECT_EQ(again["flags"].value(flag, json()), value) << flag;
    }
}

// The first script checks the drawn start of the dials, the second opens the lock from a fixed
// start.
TEST_F(GameShop, TheWagonsDialsOpenTheDoorAndTheGunpowderIsTakenAgainAndAgain) {
    expectPlays("dialsStart", at("wagon") + R"(tapElement door
waitUntil scene wagonDoor 2000
wait 600
dump first.json
goto wagon
wait 600
goto wagonDoor
wait 600
dump again.json
)");
    const json first = dumped("first.json"), again = dumped("again.json");
    // The number of positions on each dial. Indices count from 1, so dial 5 may read 1, 2 or 3.
    const int sizes[5] = {4, 4, 6, 6, 3};
    for (int k = 1; k <= 5; ++k) {
        const std::string flag = "WagonDoorLock_" + std::to_string(k) + "_CurrentIndex";
        const json value = first["flags"].value(flag, json());
        // ASSERT is needed here because get<int>() on a null value would throw.
        ASSERT_TRUE(value.is_number_integer()) << flag;
        EXPECT_GE(value.get<int>(), 1) << flag;
        EXPECT_LE(value.get<int>(), sizes[k - 1]) << flag;
        EXPECT_EQ(again["flags"].value(flag, json()), value) << flag;
    }

    std::string setUp;
    // Dials 2, 3 and 4 are already right; only 1 and 5 have to be turned.
    const int start[5] = {2, 2, 4, 6, 3};
    for (int k = 0; k < 5; ++k)
        setUp += "setFlag WagonDoorLock_" + std::to_string(k + 1) + "_CurrentIndex " +
                 std::to_string(start[k]) + "\n";
    // Dial 5 stands at its last position, 3, so the first tap wraps it to 1 and the second makes
    // it 2. Dial 1 then goes from 2 to 3, completing 3, 2, 4, 6, 2, and the door opens at that
    // tap. Afterwards the door leads straight inside.
    expectPlays("dials", at("wagonDoor", setUp) + R"(tapElement dial 5
expectFlag WagonDoorLock_5_CurrentIndex 1
tapElement dial 5
expectFlag WagonDoorLock_5_CurrentIndex 2
wait 800
expectScene wagonDoor
expectFlag WagonDoorUnlocked null
tapElement dial 1
expectFlag WagonDoorLock_1_CurrentIndex 3
expectFlag WagonDoorUnlocked true
waitUntil scene wagonInside 1500
expectPlaying wagonDoorOpen
tapElement gunpowder
wait 300
expectItem gunpowder
tapElement gunpowder
wait 300
dump held.json
goto wagon
wait 600
tapElement door
waitUntil scene wagonInside 2000
goto wagon
wait 600
tapElement map
waitUntil scene wagonMap 2000
)");
    const json held = dumped("held.json");
    int gunpowder = 0;
    // An item may be listed as a plain string or as an object with an id. The is_object test has
    // to come first, since value() throws on other types.
    for (const auto& item : held["items"])
        if (item == "gunpowder" || (item.is_object() && item.value("id", "") == "gunpowder")) ++gunpowder;
    // Two taps on the gunpowder must leave exactly one held.
    EXPECT_EQ(gunpowder, 1) << held["items"];
}

// Covers only the way in from the street, for the shop and the wagon in a single run.
TEST_F(GameShop, TheStreetDoorsLeadIn) {
    expectPlays("doors", at("outsideShop") + R"(tapElement shopDoor
waitUntil scene shop 2000
wait 600
goto outsideWagon
wait 600
tapElement wagon
waitUntil scene wagon 2000
)");
}

}  // namespace
