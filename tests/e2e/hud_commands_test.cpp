// The message bar and the waits, driven through the real program.
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

class HudCommands : public ProgramTest {};

// A message can be named by its key or by its full text, as the two expectMessage lines on the
// same message show. A flag that was never set counts as null, so the wait on NoSuchFlag is met.
// The second tap on the window proves that a skipped message can be shown again.
TEST_F(HudCommands, AMessageIsShownSkippedAndWaitedFor) {
    fs::path script = write("hud.txt", kToPlay + R"(waitUntil scene start 4000
# the HUD shows 50 ms after play starts
wait 100
expectNoMessage
tapElement window
expectMessage Description_Street_Window
expectMessage The shop window is full of lamps.
dump state.json
skipMessage
wait 100
expectNoMessage
tapElement window
waitUntil flag NoSuchFlag null 10
waitUntil message Description_Street_Window 100
expectAnswers 0
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json state = json::parse(readFile(dir_ / "state.json"));
    EXPECT_EQ(state["message"]["source"], "Description_Street_Window");
    EXPECT_EQ(state["message"]["text"], "The shop window is full of lamps.");
    EXPECT_EQ(state["answers"], json::array());
}

TEST_F(HudCommands, AWaitFailsItsLineWhenTheTimeRunsOut) {
    struct Case {
        const char* script;
        int exitCode;
        const char* says;
    };
    // A wait that runs out or a command with nothing to act on ends with 1, an unknown condition
    // or a time that is no number with 2. chooseAnswer takes no time of its own and gives up after
    // 30 s.
    const Case cases[] = {
        {"waitUntil scene nowhere 500\n", 1, "hud.txt:1:"},
        {"waitUntil message Nothing 100\n", 1, "there is no message"},
        {"wait 10\nskipMessage\n", 1, "hud.txt:2:"},
        {"chooseAnswer 1\n", 1, "no options panel showed within 30 s"},
        {"waitUntil weather sunny 100\n", 2, "no condition \"weather\""},
        {"waitUntil scene start soon\n", 2, "MS must be"},
    };
    for (const Case& c : cases) {
        fs::path script = write("hud.txt", c.script);
        Result r = run({"--script", script.string()});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.script;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.script << r.err;
    }
}

}  // namespace
