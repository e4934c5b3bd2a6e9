// The sample game's rooms through the real executable: each room plays its own music while it is
// the current room, and taps play their effects.
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

class SampleAudio : public ProgramTest {};

TEST_F(SampleAudio, EachRoomPlaysItsOwnMusicAndLeavingItStopsIt) {
    fs::path script = write("music.txt", kToPlay + R"(wait 1300
expectScene start
expectPlaying streetMusic
tapElement shopDoor
wait 700
expectScene shop
expectNotPlaying streetMusic
tapElement shopkeeper
expectPlaying shopBell
goto attic
wait 700
expectScene attic
expectPlaying atticMusic
expectNotPlaying streetMusic
goto start
wait 700
expectScene start
expectPlaying streetMusic
expectNotPlaying atticMusic
)");
    Result r = run({"--script", script.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// The cellar's music area follows its lamp's flag: the player's tap switches it within the room
// (and back again, though the room itself stopped that area a moment before), and a flag set from
// outside picks the music when the room is entered.
TEST_F(SampleAudio, TheCellarsMusicAreaFollowsTheLampFlag) {
    fs::path script = write("cellar.txt", kToPlay + R"(waitUntil scene start 4000
tapElement hatch
waitUntil scene cellar 2000
wait 300
expectFlag CellarLampOn null
dump dark.json
tapElement lamp
wait 100
expectFlag CellarLampOn true
dump lit.json
expectNotPlaying cellarDarkMusic
tapElement lamp
wait 100
expectPlaying cellarDarkMusic
expectNotPlaying cellarLitMusic
goto start
wait 700
expectNotPlaying cellarDarkMusic
setFlag CellarLampOn true
goto cellar
wait 700
dump entered.json
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto sounds = [this](const char* file) {
        std::vector<std::string> out;
        const json dump = json::parse(readFile(dir_ / file));
        for (const auto& c : dump["channels"])
            if (c["paused"] == false) out.push_back(c["sound"]);
        return out;
    };
    EXPECT_EQ(sounds("dark.json"), std::vector<std::string>{"cellarDarkMusic"});
    EXPECT_EQ(sounds("lit.json"), std::vector<std::string>{"cellarLitMusic"}) << "the click is over by then";
    EXPECT_EQ(sounds("entered.json"), std::vector<std::string>{"cellarLitMusic"});
}

TEST_F(SampleAudio, AnExpectationOfTheOldRoomsMusicFailsItsLine) {
    fs::path script =
        write("old.txt", kToPlay + "wait 1300\ngoto attic\nwait 700\nexpectPlaying streetMusic\n");
    Result r = run({"--script", script.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("old.txt:7: sound streetMusic is not playing"), std::string::npos) << r.err;
}

}  // namespace
