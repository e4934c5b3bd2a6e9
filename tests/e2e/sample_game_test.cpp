// Plays the sample game through the real executable, from the splash screen to the attic, and then
// starts the program again to see that play resumes where it was left.
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

// Screenshots read at a pixel a content unit.
class SampleGame : public ProgramTest {
  protected:
    SampleGame() : ProgramTest(kFullSizeWindow) {}
};

TEST_F(SampleGame, FromTheFirstSceneToTheLastAndBackAfterARestart) {
    fs::path script =
        write("play.txt", kToPlay + R"(# the boot chain opened slot 1; play starts a second after the answer
wait 1300
expectScene start
tapElement shopDoor
wait 700
expectScene shop
tapElement noticeBoard
wait 400
expectVisible paper
tapElement close
wait 400
tapElement door
wait 700
expectScene start
tapElement hatch
wait 700
expectScene cellar
# too dark for the stairs until the lamp is lit
tapElement stairs
wait 100
expectScene cellar
expectFlag CellarLampOn null
tapElement lamp
wait 100
expectFlag CellarLampOn true
expectVisible light
expectHidden dark
tapElement stairs
wait 700
expectScene attic
dump state.json
screenshot attic.png
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json state = json::parse(readFile(dir_ / "state.json"));
    EXPECT_EQ(state["slot"], 1);
    EXPECT_EQ(state["alias"], "attic");
    EXPECT_EQ(state["flags"]["CellarLampOn"], true);
    // The notice board closed; the ambient layer and the HUD stay open through play.
    EXPECT_EQ(state["overlays"], json({"environment", "hud"}));
    // Only the attic's own music plays: the street's stopped when the street was left.
    EXPECT_EQ(state["channels"], json::parse(R"([{"channel": 1, "sound": "atticMusic", "paused": false}])"));
    bool sawWindow = false;
    for (auto& e : state["elements"]) {
        if (e["name"] == "window") {
            sawWindow = true;
            EXPECT_EQ(e["kind"], "shape");
            EXPECT_EQ(e["visible"], true);
            EXPECT_EQ(e["bounds"].size(), 4u);
        }
    }
    EXPECT_TRUE(sawWindow);
    EXPECT_EQ(pngSize(dir_ / "attic.png"), std::make_pair(480, 320));

    // A new run with the same documents folder resumes in the attic with the lamp still lit.
    fs::path again =
        write("again.txt", kToPlayAgain + "wait 1300\nexpectScene attic\nexpectFlag CellarLampOn true\n");
    r = run({"--script", again.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(SampleGame, AMissingElementFailsTheLineThatNamesIt) {
    fs::path script = write("bad.txt", kToPlay + "wait 1300\nexpectScene start\ntapElement nothingHere\n");
    Result r = run({"--script", script.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("bad.txt:6:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothingHere"), std::string::npos) << r.err;
    script = write("wrong.txt", kToPlayAgain + "wait 1300\nexpectScene shop\n");
    r = run({"--script", script.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("wrong.txt:8:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("start"), std::string::npos) << r.err;
}

}  // namespace
