// The photo deck through the real program: chosen by the configuration, opened from the HUD, three
// photographs in two rooms, a note drawn on a maximised polaroid, scrolled, another photograph
// deleted after the popup, and the rest with the note still there after a restart.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

class PhotoDeckProgram : public ProgramTest {
  protected:
    size_t photosOnDisk(const char* folder) {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(dir_ / "docs/photos/1" / folder))
            n += e.path().filename() != "saveImage.jpg";
        return n;
    }
    json dump(const std::string& name) { return json::parse(readFile(dir_ / name), nullptr, false); }
};

std::string photoKey(const std::string& name) { return name.substr(0, name.find('-')); }

// At 480 by 320 the primary polaroid stands at the centre at scale 0.6: its delete button lies
// 0.6 x (0.51 W - 48.4) right of it and 0.6 x (0.675 H - 49.2) below, its edit button 1.5 buttons
// (of 38.4) left of that. Maximised at scale 1.01, its photo spans about 22 to 458 by 14 to 305
// and the close button stands near 430 39.
TEST_F(PhotoDeckProgram, DrawScrollDeleteAfterThePopupAndRestart) {
    fs::path script = write("deck.txt", kToPlay + R"(waitUntil scene start 3000
wait 500
setConfig photoDeck {"layout": "photoDeck"}
photograph
waitUntil visible camera 4000
photograph
waitUntil visible camera 4000
tapElement hatch
wait 700
expectScene cellar
photograph
expectPhotos 3
waitUntil visible photoAlbum 4000
tapHud album
wait 400
expectVisible close
dump opened.json
tap 323 260
wait 400
draw 150 100 330 220
draw 330 100 150 220
tap 430 39
wait 400
dump noted.json
drag 300 160 120 160 300
wait 1500
key right
wait 300
drag 140 160 330 160 250
wait 1500
# away from the noted photograph: the next one comes to rest some 18 units left of the centre
drag 300 160 120 160 300
wait 1500
tap 340 260
wait 300
expectFrontEnd deletePhotoPopup
answerPopup 1
wait 500
expectPhotos 3
tap 340 260
wait 300
answerPopup 2
wait 600
expectPhotos 2
dump deleted.json
tapElement close
wait 600
expectScene cellar
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(photosOnDisk("full"), 2u);
    EXPECT_EQ(photosOnDisk("thumbnails"), 2u);
    EXPECT_EQ(photosOnDisk("notes"), 1u);

    json opened = dump("opened.json"), noted = dump("noted.json"), deleted = dump("deleted.json");
    ASSERT_TRUE(opened.is_object() && noted.is_object() && deleted.is_object());
    const json full = opened["photos"]["full"];
    ASSERT_EQ(full.size(), 3u);
    EXPECT_TRUE(opened["photos"]["notes"].empty());
    // The deck opens on the newest photograph; minimising saved the note drawn on it.
    ASSERT_EQ(noted["photos"]["notes"].size(), 1u);
    const std::string note = noted["photos"]["notes"][0];
    EXPECT_EQ(photoKey(note), photoKey(full[2]));
    // Another photograph went with its thumbnail; the noted one and its note stayed.
    ASSERT_EQ(deleted["photos"]["full"].size(), 2u);
    EXPECT_EQ(deleted["photos"]["full"].back(), full[2]);
    EXPECT_EQ(deleted["photos"]["thumbnails"], deleted["photos"]["full"]);
    EXPECT_EQ(deleted["photos"]["notes"], json::array({note}));

    fs::path again =
        write("again.txt", kToPlayAgain + "waitUntil scene cellar 3000\nexpectPhotos 2\ndump again.json\n");
    r = run({"--script", again.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json reopened = dump("again.json");
    EXPECT_EQ(reopened["photos"]["full"], deleted["photos"]["full"]);
    EXPECT_EQ(reopened["photos"]["notes"], json::array({note}));
}

// An open deck with no maximised polaroid has no note layer: a stroke would scroll the deck instead.
TEST_F(PhotoDeckProgram, DrawNeedsAMaximisedPolaroid) {
    fs::path script = write("nodraw.txt", kToPlay + R"(waitUntil scene start 3000
wait 500
setConfig photoDeck {"layout": "photoDeck"}
photograph
openAlbum
draw 150 100 330 220
)");
    Result r = run({"--script", script.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("no note layer is open"), std::string::npos) << r.err;
}

// Escape over the deck's delete question closes the question alone: the deck stays open over the
// room and no main menu comes. A lone polaroid rests at the centre, its delete button at 358 260.
TEST_F(PhotoDeckProgram, EscapeOnTheDeleteQuestionClosesOnlyTheQuestion) {
    fs::path script = write("escape.txt", kToPlay + R"(waitUntil scene start 3000
wait 500
setConfig photoDeck {"layout": "photoDeck"}
photograph
waitUntil visible photoAlbum 4000
tapHud album
wait 400
tap 358 260
wait 300
expectFrontEnd deletePhotoPopup
key escape
wait 600
expectScene start
expectPhotos 1
dump after.json
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json after = dump("after.json");
    EXPECT_NE(std::find(after["overlays"].begin(), after["overlays"].end(), "photoDeck"), after["overlays"].end())
        << after["overlays"];
    EXPECT_EQ(std::find(after["overlays"].begin(), after["overlays"].end(), "deletePhotoPopup"),
              after["overlays"].end())
        << after["overlays"];
}

}  // namespace
