// The town hall and its street played through the game's own program: the way in from the shop
// front, the notice board's pun torn off once in a game, and the box of eight flip bars with its
// random start kept, a start on the solution that does not open by itself, and the open view.
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

class TownHallRooms : public GameProgramTest {
  protected:
};

TEST_F(TownHallRooms, TheStreetLeadsInAndThePunTearsOffOnce) {
    expectPlays("board", at("outsideShop") + R"(tapElement toTownHall
waitUntil scene outsideTownHall 2000
wait 600
tapElement townHallDoor
waitUntil scene townHall 2000
wait 600
tapElement board
waitUntil scene townHallBoard 2000
wait 600
expectVisible pun
# The strips hang in a row under their sign: a press on the rightmost one tears the pun off.
tap 420 130
wait 600
expectItem tearablePun
expectHidden pun
tapElement punStrips
waitUntil message Speech_Player_HadEnoughPuns 2000
goto hotel
wait 600
useItem tearablePun comedian
wait 1000
expectNoItem tearablePun
goto townHallBoard
wait 600
expectHidden pun
tapElement punStrips
waitUntil message Speech_Player_HadEnoughPuns 2000
expectNoItem tearablePun
goto outsideTownHall
wait 600
# The way to the shop, where its sign is drawn inside the screen's edge.
tap 30 280
waitUntil scene outsideShop 2000
wait 600
tapElement bankDoor
waitUntil scene bank 2000
)");
}

// The bars as the box wants them, by number.
std::string townHallBarsSolved() {
    const int scales[] = {1, 1, -1, 1, -1, -1, -1, -1};
    std::string out;
    for (int n = 1; n <= 8; ++n)
        out +=
            "setFlag TownHallBox_Bar" + std::to_string(n) + "_YScale " + std::to_string(scales[n - 1]) + "\n";
    return out;
}

TEST_F(TownHallRooms, TheBoxOpensOnlyOnAFlipThatSolvesIt) {
    expectPlays("box", at("townHallBox", townHallBarsSolved()) + R"(wait 1000
expectScene townHallBox
expectFlag TownHallBoxOpened null
tapIndexed bar 3
expectFlag TownHallBox_Bar3_YScale 1
expectFlag TownHallBoxOpened null
tapIndexed bar 3
expectFlag TownHallBox_Bar3_YScale -1
expectFlag TownHallBoxOpened true
expectPlaying townHallDialClick
waitUntil scene townHallBoxOpen 2000
expectPlaying townHallHatchOpen
tapElement safeKey
wait 600
expectItem safeKey
goto townHall
wait 600
# The box as drawn on its table, lid and all; the doormat leads out to the street.
tap 380 172
waitUntil scene townHallBoxOpen 2000
wait 600
expectHidden safeKey
goto townHall
wait 600
tap 240 294
waitUntil scene outsideTownHall 2000
)");
}

TEST_F(TownHallRooms, TheBarsRandomStartIsKept) {
    expectPlays("bars", at("townHallBox", "seed 5\n") + R"(dump first.json
goto townHall
wait 600
goto townHallBox
wait 600
dump second.json
)");
    const json first = dumped("first.json")["flags"], second = dumped("second.json")["flags"];
    for (int n = 1; n <= 8; ++n) {
        const std::string flag = "TownHallBox_Bar" + std::to_string(n) + "_YScale";
        ASSERT_TRUE(first.contains(flag)) << flag;
        EXPECT_TRUE(first[flag] == 1 || first[flag] == -1) << flag << " " << first[flag];
        EXPECT_EQ(first[flag], second[flag]) << flag;
    }
}

}  // namespace
