// The commands that let a test stand in for the rooms it does not play: an item given outright, the
// N-th of several elements that share a name, and an answer chosen once the panel is there.
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

class TestCommands : public ProgramTest {};

TEST_F(TestCommands, AnItemIsGivenWithoutItsPickupLine) {
    fs::path script = write("give.txt", kToPlay + R"(waitUntil scene start 4000
wait 100
giveItem key
expectItem key
wait 100
expectNoMessage
giveItem key
giveItem nothingOfThatName
)");
    Result r = run({"--script", script.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("give.txt:11: the game has no item \"nothingOfThatName\""), std::string::npos)
        << r.err;
}

TEST_F(TestCommands, TheNthShownElementOfANameIsTapped) {
    // The save selection's eight slots share one name, in layout order.
    fs::path script = write("slots.txt", kToPlay + R"(waitUntil scene start 4000
save
screen saveSelection
wait 400
tapElement slot 3
tapElement load
waitUntil scene mainMenu 3000
dump chosen.json
screen saveSelection
wait 400
tapElement slot 9
)");
    Result r = run({"--script", script.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("slots.txt:14: the scene shows 8 elements \"slot\", not 9"), std::string::npos)
        << r.err;
    EXPECT_EQ(json::parse(readFile(dir_ / "chosen.json"))["slot"], 3);

    const char* bad[] = {"tapElement slot 0\n", "tapElement slot two\n", "tapElement slot 1 2\n"};
    for (const char* line : bad) {
        fs::path file = write("bad.txt", line);
        Result parsed = run({"--script", file.string()});
        EXPECT_EQ(parsed.exitCode, 2) << line << parsed.err;
    }
}

TEST_F(TestCommands, AnAnswerWaitsForThePanel) {
    // The shopkeeper's two lines come first: the answer is touched once the panel shows.
    fs::path script = write("talk.txt", kToPlay + R"(waitUntil scene start 4000
tapElement shopDoor
waitUntil scene shop 2000
wait 700
tapElement shopkeeper
chooseAnswer 1
wait 100
expectMessage Take this one; the oil is on the house.
)");
    Result r = run({"--script", script.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace
