// The sample game's rooms through the real executable: each room plays its own music while it is
// the current room, and taps play their effects.
#include "e2e/program.h"

namespace {

using namespace e2e;

class SampleAudio : public ProgramTest {};

TEST_F(SampleAudio, EachRoomPlaysItsOwnMusicAndLeavingItStopsIt) {
    fs::path script = write("music.txt", R"(wait 2800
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

TEST_F(SampleAudio, AnExpectationOfTheOldRoomsMusicFailsItsLine) {
    fs::path script = write("old.txt", "wait 2800\ngoto attic\nwait 700\nexpectPlaying streetMusic\n");
    Result r = run({"--script", script.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("old.txt:4: sound streetMusic is not playing"), std::string::npos) << r.err;
}

}  // namespace
