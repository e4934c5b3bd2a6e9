// The golden carrots hidden about the first town, each in a room of its own: found, picked up, and
// gone from there for good once picked up.
#include <string>
#include <utility>

#include "e2e/program.h"

namespace {

using namespace e2e;

class GoldenCarrots : public GameProgramTest {};

TEST_F(GoldenCarrots, EachLiesInItsRoomUntilPickedUpAndNeverAgain) {
    const std::pair<const char*, const char*> places[] = {
        {"houseBlox", "goldenCarrot1"},
        {"desertSign", "goldenCarrot2"},
        {"townHallBoard", "goldenCarrot3"},
        {"outsideHouseBarn", "goldenCarrot5"},
    };
    std::string script = kToPlay + "wait 1300\n";
    for (const auto& [room, carrot] : places)
        script += std::string("goto ") + room + "\nwait 600\nexpectNoItem " + carrot +
                  "\ntapElement goldenCarrot\nwait 1500\nexpectItem " + carrot + "\n";
    for (const auto& [room, carrot] : places)
        script += std::string("goto ") + room + "\nwait 600\nexpectHidden goldenCarrot\n";
    expectPlays("carrots", script);
}

}  // namespace
