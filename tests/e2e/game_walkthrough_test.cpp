// The whole story played as a player plays it (tests/e2e/walkthrough.h): in one sitting, and in two
// with the program ended in between, the slot continued from the main menu of a later launch.
#include <sstream>
#include <string>

#include "e2e/program.h"
#include "e2e/walkthrough.h"

namespace {

using namespace e2e;

// The small window keeps the software rasteriser's share of the long run down.
const std::vector<std::string> kWalkthroughSize = {"--size", "240x160"};

// The script itself: the seed on its first line and nowhere else, and no line a player could not
// play (a flag set, an item given, a room jumped to, a slot loaded or saved by hand).
TEST(GameWalkthroughScript, OneSeedFirstAndOnlyWhatAPlayerDoes) {
    std::istringstream in(walkthroughFirstHalf() + walkthroughSecondHalf());
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        const std::string command = text.substr(0, text.find(' '));
        if (number == 1) {
            EXPECT_EQ(command, "seed") << text;
            continue;
        }
        for (const char* banned :
             {"seed", "setFlag", "giveItem", "goto", "load", "save", "screen", "setConfig"})
            EXPECT_NE(command, banned) << "line " << number << ": " << text;
    }
    EXPECT_GT(number, 600);
}

class GameWalkthrough : public GameProgramTest {
  protected:
    // Over five minutes of the virtual clock, which the sanitized build plays slower than that.
    GameWalkthrough() { runDeadline_ = std::chrono::seconds(900); }
};

TEST_F(GameWalkthrough, TheWholeStoryFromAFirstLaunchToTheEndingAndBackAtTheMainMenu) {
    Result r = play("walkthrough.txt", walkthroughFirstHalf() + walkthroughSecondHalf(), kWalkthroughSize);
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(GameWalkthrough, TheStoryLeftForTheMenuAndTheProgramEndedGoesOnFromTheSlotOnTheNextLaunch) {
    // The HUD's menu button saves the slot on the way out; the program then ends with the script.
    Result first = play("firstHalf.txt",
                        walkthroughFirstHalf() + "tapHud menu\nwaitUntil scene mainMenu 3000\nwait 400\n",
                        kWalkthroughSize);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // A later launch on the same documents folder: the slot's play goes on where it was left.
    Result second =
        play("secondHalf.txt",
             kToPlayAgain + "waitUntil scene town2Outside 3000\nwait 600\n" + walkthroughSecondHalf(),
             kWalkthroughSize);
    EXPECT_EQ(second.exitCode, 0) << second.err;
}

}  // namespace
