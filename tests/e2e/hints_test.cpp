// The hints screen from play through the real program: a puzzle's steps opened, one step more
// revealed with its further hint, the popup closed and play resumed in the room it was left.
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

class Hints : public ProgramTest {};

TEST_F(Hints, FromPlayAPuzzlesStepsAreRevealedOneByOneAndPlayResumes) {
    fs::path script = write("hints.txt", kToPlay + R"(waitUntil scene start 4000
wait 100
tapHud hints
wait 100
expectScene hints
expectVisible resume
expectHidden previous
expectFlag FrontEnd_CurrentHintPage 1
tapElement hint
wait 100
expectFlag FrontEnd_CurrentHintPuzzle {"id": "cellarStairs", "name": "CellarStairs", "number": 1}
expectHidden nextPage
expectHidden resume
expectHidden previousStep
expectHidden showSubstep
tapElement nextStep
wait 700
expectVisible previousStep
expectVisible showSubstep
tapElement showSubstep
wait 100
screenshot substep.png
key right
wait 700
expectHidden nextStep
expectHidden showSubstep
key back
wait 100
expectScene hints
expectFlag FrontEnd_CurrentHintPuzzle null
expectVisible nextPage
expectVisible resume
tapElement resume
waitUntil scene start 3000
wait 200
expectFlag HintsLoadedFromGame false
dump back.json
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir_ / "substep.png"));
    json back = json::parse(readFile(dir_ / "back.json"));
    EXPECT_EQ(back["alias"], "start");
    EXPECT_EQ(back["hud"]["visible"], true);
    EXPECT_EQ(back["overlays"], json({"environment", "hud"})) << "the popup is gone with the screen";
    EXPECT_EQ(back["flags"]["FrontEnd_CurrentHintPage"], 1) << "kept for the next visit";
    EXPECT_EQ(back["flags"]["dialogue-conversationActive"], false);
}

// The same road by the keyboard alone: Enter opens the first puzzle's steps, the right arrow moves
// on a step, Escape closes the popup and then leaves the screen for play.
TEST_F(Hints, TheKeyboardAloneOpensAPuzzleAndReturnsToPlay) {
    fs::path script = write("keys.txt", kToPlay + R"(waitUntil scene start 4000
wait 100
tapHud hints
wait 100
expectScene hints
key enter
wait 100
expectFlag FrontEnd_CurrentHintPuzzle {"id": "cellarStairs", "name": "CellarStairs", "number": 1}
expectHidden previousStep
key right
wait 700
expectVisible previousStep
key escape
wait 100
expectScene hints
expectFlag FrontEnd_CurrentHintPuzzle null
expectVisible nextPage
key escape
waitUntil scene start 3000
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace
