// Photographs from the HUD's camera through the real program: stored per slot and still there
// after a restart.
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;

// The default half-size window will do here, since no test in this suite reads a screenshot.
class PhotoCommands : public ProgramTest {};

TEST_F(PhotoCommands, TwoRoomsPhotographedAndStillThereAfterARestart) {
    fs::path script = write("photos.txt", kToPlay + R"(waitUntil scene start 3000
wait 500
expectScene start
expectPhotos 0
photograph
expectPhotos 1
tapElement hatch
wait 700
expectScene cellar
tapElement lamp
wait 100
tapElement stairs
wait 700
expectScene attic
# the first arrival is a short cinematic without the HUD's buttons
waitUntil visible camera 4000
photograph
expectPhotos 2
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    size_t photos = 0, thumbnails = 0;
    // Counted on disk as well, independently of expectPhotos; saveImage.jpg lies in the same
    // folder and is no photograph of the player's. A missing folder makes the iterator throw,
    // which fails the test too.
    for (const auto& e : fs::directory_iterator(dir_ / "docs/photos/1/full"))
        photos += e.path().filename() != "saveImage.jpg";
    for (const auto& e : fs::directory_iterator(dir_ / "docs/photos/1/thumbnails"))
        thumbnails += e.path().filename() != "saveImage.jpg";
    EXPECT_EQ(photos, 2u);
    EXPECT_EQ(thumbnails, 2u);

    // The same documents folder serves both runs, so this launch finds the first one's save and
    // needs kToPlayAgain. Play resumes in the attic, where the first script ended.
    fs::path again = write("again.txt", kToPlayAgain + "waitUntil scene attic 3000\nexpectPhotos 2\n");
    r = run({"--script", again.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// Both scripts parse, so they fail while playing, with exit code 1 rather than 2. Neither starts
// with kToPlay, so no room is entered and no photograph taken.
TEST_F(PhotoCommands, FailWhenThereIsNoCameraOrTheCountDiffers) {
    struct Case {
        const char* script;
        const char* says;
    } cases[] = {
        {"photograph\n", "no camera button"},
        {"wait 2800\nexpectPhotos 3\n", "holds 0 photographs, expected 3"},
    };
    for (const auto& c : cases) {
        fs::path script = write("bad.txt", c.script);
        Result r = run({"--script", script.string()});
        EXPECT_EQ(r.exitCode, 1) << c.script;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.script << r.err;
    }
}

}  // namespace
