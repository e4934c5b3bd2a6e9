// The ending as a player who has just taken the teacher's note meets it: the note read aloud with
// its captions, the eight moments, the machine that stays unseen until the credits are over, the
// switch-off, and then the one tap that is taken: it wipes the save slot in play and returns to
// the main menu, from where a new game starts from the very beginning.
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

class GameEnding : public GameProgramTest {
  protected:
    static double alpha(const json& state, const std::string& name) {
        return element(state, name)["alpha"].get<double>();
    }
    static double width(const json& state, const std::string& name) {
        const json b = element(state, name)["bounds"];
        return b[2].get<double>() - b[0].get<double>();
    }
};

TEST_F(GameEnding, TheEndingPlaysToItsPromptAndTheTapWipesTheSlotForANewGame) {
    // Waits on the panels keep the script on the cutscene's clock; every dump falls inside a
    // caption (or between two) with a hundred milliseconds or more to spare.
    Result r = play("ending.txt", kToPlay + R"(wait 1300
setFlag EndingMark true
giveItem goldenCarrot1
goto endingCutscene
wait 100
expectScene endingCutscene
expectVisible note
expectVisible 1
expectHidden rooney
expectHidden field
expectHidden machine
expectHidden 8
expectPlaying endingCutscene
dump start.json
wait 2900
dump note1.json
expectPlaying endingCutsceneSpeech
tap 240 160
tapElement note
key back
expectScene endingCutscene
wait 900
dump between.json
waitUntil visible rooney 2500
wait 1000
dump rooney.json
waitUntil visible field 18500
wait 1100
dump field.json
expectVisible 1
waitUntil visible machine 7500
expectVisible 8
wait 100
dump machine.json
wait 500
expectPlaying endingCutsceneFreezeFrame
wait 7700
dump shadow.json
tap 240 160
wait 34000
dump reveal.json
wait 11300
dump off.json
tapElement machine
tap 240 160
expectScene endingCutscene
wait 1700
dump prompt.json
tapElement tapAnywhere
waitUntil scene mainMenu 2000
wait 100
expectNotPlaying endingCutscene
load 1
expectFlag EndingMark null
expectNoItem goldenCarrot1
wait 400
tapElement play
waitUntil scene openingCutscene 3000
)",
                    // 90 s of frames: a small window keeps the software rasteriser's share down.
                    {"--size", "240x160"});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    json start = dumped("start.json");
    EXPECT_FALSE(start["hud"]["visible"].get<bool>()) << "the HUD stays off for the whole ending";
    EXPECT_TRUE(start["hud"]["buttons"].empty()) << "no back button: nothing leads out";
    EXPECT_EQ(subtitles(start), "");
    EXPECT_LE(element(start, "topBar")["bounds"][3].get<double>(), 0.5)
        << "the top bar starts above the screen";

    json note1 = dumped("note1.json");
    EXPECT_EQ(subtitles(note1), "Dear Varn,");
    EXPECT_NEAR(element(note1, "topBar")["bounds"][1].get<double>(), 0, 0.5) << "the bars have slid in";
    EXPECT_EQ(subtitles(dumped("between.json")), "") << "the line is empty between two captions";
    EXPECT_EQ(subtitles(dumped("rooney.json")), "Mr. Rooney has all nine back, and he's beaming.");
    EXPECT_EQ(subtitles(dumped("field.json")), "every step of it, in its place.");

    // The machine is there from 32 s but unseen; the shadow darkens to half and stays there.
    json machine = dumped("machine.json");
    EXPECT_EQ(alpha(machine, "machine"), 0);
    json shadow = dumped("shadow.json");
    EXPECT_NEAR(alpha(shadow, "screenShadow"), 0.5, 0.01);
    EXPECT_EQ(alpha(shadow, "machine"), 0);
    json reveal = dumped("reveal.json");
    EXPECT_EQ(alpha(reveal, "machine"), 1) << "the machine shows once the credits are over";
    EXPECT_NEAR(alpha(reveal, "screenShadow"), 0.5, 0.01);

    // Switched off: the picture and its shadow are a dot, the prompt has not
    // come yet, and taps until then do nothing.
    json off = dumped("off.json");
    EXPECT_LT(width(off, "8"), 2);
    EXPECT_LT(width(off, "screenShadow"), 2);
    EXPECT_EQ(alpha(off, "tapAnywhere"), 0);
    EXPECT_GT(alpha(dumped("prompt.json"), "tapAnywhere"), 0.75) << "the prompt has reached full opacity";
    EXPECT_FALSE(dumped("prompt.json")["hud"]["visible"].get<bool>());
}

TEST_F(GameEnding, LeftForTheMenuWhileTheNoteIsReadItsVoiceStopsWithIt) {
    Result r = play("leave.txt", kToPlay + R"(wait 1300
goto endingCutscene
wait 3000
expectPlaying endingCutsceneSpeech
key escape
waitUntil scene mainMenu 2000
expectNotPlaying endingCutsceneSpeech
)",
                    {"--size", "240x160"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace
