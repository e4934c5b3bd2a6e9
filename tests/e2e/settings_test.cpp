// The options screen and its audio sub-screen through the real program: a volume set on its slider
// is in the slot when the game starts again.
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

class Settings : public ProgramTest {};

TEST_F(Settings, AVolumeSetOnTheAudioSliderSurvivesARestart) {
    // The slider shows the stored 0.9; a tap on its middle puts it at half.
    fs::path script = write("audio.txt", kToPlay + R"(waitUntil scene start 4000
setFlag audio-volume-sound 0.9
tapElement optionsButton
wait 300
expectScene options
tapElement sfxSlider
wait 100
expectFlag audio-volume-sound 0.5
dump options.json
key back
waitUntil scene start 2000
wait 200
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json options = json::parse(readFile(dir_ / "options.json"));
    EXPECT_EQ(options["overlays"], json({"environment", "hud", "audio"})) << "audio is open over options";

    fs::path again =
        write("again.txt", kToPlayAgain + "waitUntil scene start 4000\nwait 100\ndump again.json\n");
    r = run({"--script", again.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json state = json::parse(readFile(dir_ / "again.json"));
    EXPECT_EQ(state["flags"]["audio-volume-sound"], 0.5);
}

}  // namespace
