// The road between the towns and the second town's church grounds, played through the real game:
// the long first trip with its sound and the short ones after it, both ways; the graves dug with
// the spade card, the shrub's glow and the berries; the reserved plot's blocks, refused and solved,
// starting over at every visit; and the bear room's suit and golden carrot.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

class Town2Grounds : public GameProgramTest {
  protected:
    // Where each block of the plot's door stands in a dump, in layout order: its bounds' centre.
    static std::vector<std::pair<double, double>> blockCentres(const json& dump) {
        std::vector<std::pair<double, double>> centres;
        for (const auto& e : dump["elements"])
            if (e["name"] == "block") {
                const auto& b = e["bounds"];
                centres.emplace_back((b[0].get<double>() + b[2].get<double>()) / 2,
                                     (b[1].get<double>() + b[3].get<double>()) / 2);
            }
        return centres;
    }
};

TEST_F(Town2Grounds, TheFirstTripIsLongWithItsSoundAndEveryLaterOneShortBothWays) {
    expectPlays("travel", at("outsideWagon", "giveItem mule\ngiveItem fullCanteen\n") + R"(tapElement town2
wait 300
expectScene traveling
expectPlaying travelling
expectFlag haveTravelled true
dump road.json
wait 5200
expectScene traveling
waitUntil scene town2Outside 1500
expectFlag TravelingToTown1 true
expectFlag TravelingToTown2 false
wait 600
dump arrived.json
# However deep into the town the player went, the way back from the street is the road home.
tapElement toChurch
wait 600
expectScene town2OutsideChurch
tapElement toSteps
wait 600
tapHud back
wait 600
expectScene town2OutsideChurch
tapHud back
wait 600
expectScene town2Outside
tapHud back
wait 300
expectScene traveling
expectNotPlaying travelling
waitUntil scene outsideWagon 1200
wait 600
tapElement town2
wait 300
expectScene traveling
expectFlag TravelingToTown1 false
expectFlag TravelingToTown2 true
waitUntil scene town2Outside 1200
wait 600
tapElement wagon
wait 300
expectScene traveling
waitUntil scene outsideWagon 1200
# A trip that names neither town ends in the first, with the HUD back.
setFlag TravelingToTown2 false
goto traveling
waitUntil scene outsideWagon 1500
wait 600
dump lost.json
)");
    const json road = dumped("road.json"), arrived = dumped("arrived.json");
    EXPECT_EQ(road["hud"]["visible"], false);
    EXPECT_EQ(arrived["hud"]["visible"], true);
    EXPECT_EQ(dumped("lost.json")["hud"]["visible"], true);
    const json& buttons = arrived["hud"]["buttons"];
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "back"), buttons.end()) << buttons;
}

TEST_F(Town2Grounds, TheThirdGraveDugAndPlantedGlowsTwiceAndBearsTheBerries) {
    expectPlays("graves", at("town2OutsideChurch") + R"(tapElement spadeCard
wait 300
expectItem spadeCard
tapElement toSteps
wait 600
tapElement toGraves
wait 600
expectScene town2OutsideChurchGraves
expectHidden hole
expectHidden bush
expectHidden berries
giveItem shrub
useItem shrub grave3
wait 100
expectMessage Speech_Player_HaveToDigGrave
expectItem shrub
skipMessage
useItem spadeCard grave1
wait 100
expectMessage Speech_Player_NotDiggingGrave
skipMessage
useItem spadeCard grave2
wait 100
expectMessage Speech_Player_NotDiggingGrave
skipMessage
expectFlag GraveDug null
expectItem spadeCard
useItem spadeCard grave3
wait 100
expectNoMessage
expectVisible hole
expectFlag GraveDug true
expectNoItem spadeCard
useItem shrub hole
wait 100
expectVisible bush
expectNoItem shrub
expectFlag ShrubPlanted true
expectFlag BerriesGrown true
# Two pulses, at 500 ms and 2500 ms, each with its sound; the berries come at 4500 ms, and no
# third pulse follows them.
wait 600
expectPlaying graveyardShrubGlow
wait 1200
expectNotPlaying graveyardShrubGlow
wait 700
expectPlaying graveyardShrubGlow
wait 1700
expectHidden berries
waitUntil visible berries 600
expectPlaying alleyCanteenPlug
wait 900
expectNotPlaying graveyardShrubGlow
tapElement berries
wait 300
expectItem berries
goto town2OutsideChurchSteps
wait 600
goto town2OutsideChurchGraves
wait 600
expectVisible hole
expectVisible bush
expectHidden berries
)");

    // Walking off in the middle of the glow: the berries are there on the way back.
    forgetDocuments();
    expectPlays("walkOff", at("town2OutsideChurchGraves", "setFlag GraveDug true\ngiveItem shrub\n") +
                               R"(useItem shrub grave3
wait 1000
goto town2OutsideChurchSteps
wait 600
tapElement toGraves
wait 600
expectVisible bush
expectVisible berries
)");
}

TEST_F(Town2Grounds, TheBlocksRefuseAWrongOrderOpenOnTheRightOneAndTheBearRoomGivesItsFinds) {
    // The door shows block k on place k; four swaps put them in order.
    expectPlays("plot", at("town2OutsideChurchSteps") + R"(tapElement reversedPlot
wait 600
expectScene town2ChurchOutsideReversedPlot
dump start.json
# A wrong swap opens nothing; leaving forgets it, and the door starts over as it was.
tapElement block 1
tapElement block 3
wait 700
expectFlag BearRoomUnlocked null
expectScene town2ChurchOutsideReversedPlot
dump swapped.json
tapHud back
wait 600
tapElement reversedPlot
wait 600
dump again.json
# A block pressed twice is let go: the next two presses swap those two.
tapElement block 3
tapElement block 3
tapElement block 1
tapElement block 4
tapElement block 4
tapElement block 2
tapElement block 4
tapElement block 5
tapElement block 4
tapElement block 3
wait 100
expectFlag BearRoomUnlocked true
expectScene town2ChurchOutsideReversedPlot
waitUntil scene town2ChurchOutsideReversedPlotInside 1000
expectPlaying churchBearRoomOpen
tapElement bearSuit
wait 300
expectItem bearSuit
tapElement goldenCarrot
wait 300
expectItem goldenCarrot6
giveItem shrub
useItem shrub crate
wait 100
expectNoMessage
expectItem shrub
tapHud back
wait 600
expectScene town2OutsideChurchSteps
tapElement reversedPlot
wait 600
expectScene town2ChurchOutsideReversedPlotInside
expectHidden bearSuit
expectHidden goldenCarrot
)");
    const json start = dumped("start.json");
    const auto centres = blockCentres(start);
    ASSERT_EQ(centres.size(), 6u);
    // Block k stands on place k, in rows of three 100 apart and 90 apart around the centre.
    const auto& bg = start["elements"][0]["bounds"];
    const double cx = (bg[0].get<double>() + bg[2].get<double>()) / 2,
                 cy = (bg[1].get<double>() + bg[3].get<double>()) / 2;
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_DOUBLE_EQ(centres[k].first, cx + 100 * (static_cast<int>(k) % 3 - 1)) << "block " << k + 1;
        EXPECT_DOUBLE_EQ(centres[k].second, cy + 90 * (static_cast<int>(k) / 3) - 45) << "block " << k + 1;
    }
    const auto swapped = blockCentres(dumped("swapped.json"));
    EXPECT_EQ(swapped[0], centres[2]);
    EXPECT_EQ(swapped[2], centres[0]);
    // Nothing of the arrangement is kept: the next visit shows the layout's again.
    EXPECT_EQ(blockCentres(dumped("again.json")), centres);
}

}  // namespace
