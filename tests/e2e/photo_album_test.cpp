// The filmstrip album through the real program: three photographs in two rooms, paged with swipes,
// a note drawn on one, another deleted after the confirmation, and both left after a restart with
// their note.
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

class PhotoAlbumProgram : public ProgramTest {
  protected:
    json dump(const std::string& name) { return json::parse(readFile(dir_ / name), nullptr, false); }
};

std::string keyOf(const std::string& name) { return name.substr(0, name.find('-')); }

TEST_F(PhotoAlbumProgram, PagesDrawsDeletesAndKeepsTheRestAcrossARestart) {
    fs::path script = write("album.txt", kToPlay + R"(waitUntil scene start 3000
wait 500
photograph
# the camera rests a second after a shot
wait 1200
photograph
wait 1200
tapElement hatch
wait 700
expectScene cellar
photograph
expectPhotos 3
wait 1200
openAlbum
dump opened.json
swipe left
dump older.json
swipe right
swipe left
tapElement enlargePhoto
wait 400
draw 180 140 300 190
draw 300 140 180 190
tapElement closeEnlargedPhoto
wait 400
dump noted.json
swipe left
tapElement deletePhoto
wait 300
answerPopup 2
wait 300
expectPhotos 2
dump deleted.json
key escape
wait 300
expectScene cellar
dump closed.json
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    json opened = dump("opened.json"), older = dump("older.json"), noted = dump("noted.json"),
         deleted = dump("deleted.json"), closed = dump("closed.json");
    ASSERT_TRUE(opened.is_object());
    const json full = opened["photos"]["full"];
    ASSERT_EQ(full.size(), 3u);
    // The most recent shows first; a swipe to the left shows the one before it.
    EXPECT_EQ(opened["photos"]["album"]["shown"], full[2]);
    EXPECT_EQ(older["photos"]["album"]["shown"], full[1]);
    EXPECT_EQ(older["photos"]["album"]["slot"], 4);
    // The note belongs to the middle photograph.
    ASSERT_EQ(noted["photos"]["notes"].size(), 1u);
    const std::string note = noted["photos"]["notes"][0];
    EXPECT_EQ(keyOf(note), keyOf(full[1]));
    EXPECT_EQ(noted["photos"]["album"]["notes"], "photos/1/notes/" + note);
    // The oldest went with its thumbnail; the other two and the note stayed.
    EXPECT_EQ(deleted["photos"]["full"], json::array({full[1], full[2]}));
    EXPECT_EQ(deleted["photos"]["thumbnails"], json::array({full[1], full[2]}));
    EXPECT_EQ(deleted["photos"]["notes"], json::array({note}));
    // Escape closed the album and left the player in the room.
    EXPECT_EQ(closed["overlays"].dump().find("photoAlbum"), std::string::npos) << closed["overlays"];

    fs::path again = write("again.txt", kToPlayAgain + R"(waitUntil scene cellar 3000
expectPhotos 2
openAlbum
swipe left
dump reopened.json
)");
    r = run({"--script", again.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json reopened = dump("reopened.json");
    EXPECT_EQ(reopened["photos"]["full"], json::array({full[1], full[2]}));
    EXPECT_EQ(reopened["photos"]["notes"], json::array({note}));
    // The older of the two shows with its note.
    EXPECT_EQ(reopened["photos"]["album"]["shown"], full[1]);
    EXPECT_EQ(reopened["photos"]["album"]["notes"], "photos/1/notes/" + note);
}

TEST_F(PhotoAlbumProgram, CommandsFailWithoutAnOpenAlbum) {
    struct Case {
        const char* script;
        const char* says;
    } cases[] = {
        {"swipe left\n", "no photo viewer is open"},
        {"draw 1 2 3 4\n", "no note layer is open"},
    };
    for (const auto& c : cases) {
        fs::path script = write("bad.txt", c.script);
        Result r = run({"--script", script.string()});
        EXPECT_EQ(r.exitCode, 1) << c.script;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.script << r.err;
    }
    fs::path script = write("parse.txt", "swipe up\n");
    EXPECT_EQ(run({"--script", script.string()}).exitCode, 2);
}

}  // namespace
