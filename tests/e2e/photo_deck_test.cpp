// The photo deck through the real program: chosen by the configuration, opened from the HUD,
// scrolled, one photograph deleted after the popup, and the others still there after a restart.
#include "e2e/program.h"

namespace {

using namespace e2e;

class PhotoDeckProgram : public ProgramTest {
  protected:
    size_t photosOnDisk(const char* folder) {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(dir_ / "docs/photos/1" / folder))
            n += e.path().filename() != "saveImage.jpg";
        return n;
    }
};

// At 480 by 320 the primary polaroid stands at the centre at scale 0.6: its delete button lies
// 0.6 x (0.51 W - 48.4) right of it and 0.6 x (0.675 H - 49.2) below.
TEST_F(PhotoDeckProgram, ScrollDeleteAfterThePopupAndRestart) {
    fs::path script = write("deck.txt", kToPlay + R"(waitUntil scene start 3000
wait 500
setConfig photoDeck {"layout": "photoDeck"}
photograph
waitUntil visible camera 4000
photograph
waitUntil visible camera 4000
photograph
expectPhotos 3
waitUntil visible photoAlbum 4000
tapHud album
wait 400
expectVisible close
drag 300 160 120 160 300
wait 1500
key right
wait 300
drag 140 160 330 160 250
wait 1500
tap 358 260
wait 300
expectFrontEnd deletePhotoPopup
answerPopup 1
wait 500
expectPhotos 3
tap 358 260
wait 300
answerPopup 2
wait 600
expectPhotos 2
tapElement close
wait 600
expectScene start
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(photosOnDisk("full"), 2u);
    EXPECT_EQ(photosOnDisk("thumbnails"), 2u);

    fs::path again = write("again.txt", kToPlayAgain + "waitUntil scene start 3000\nexpectPhotos 2\n");
    r = run({"--script", again.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace
