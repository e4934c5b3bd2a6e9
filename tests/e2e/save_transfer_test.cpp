// A slot exported to the save service and imported into another slot through the real program,
// against a loopback service the test runs: the code goes up, the slot comes back down.
#include <mutex>
#include <nlohmann/json.hpp>

#include "e2e/program.h"
#include "support/loopback_server.h"

namespace {

using namespace e2e;
using nlohmann::json;

// Runs the real program against a loopback server that stands in for the save service, then checks
// the dumps, the documents folder and the requests received. useServices swaps resources_ for a
// private copy that names the loopback server, so each test starts its server first, then calls
// useServices, then runs its script. The upload handler keeps the body in a string that the
// download handler gives back for the matching code, so slot 2 can only receive what slot 1 sent.
// The first test sets up its slots with script commands, the second by playing.
class SaveTransfer : public ProgramTest {
  protected:
    // The program's resources with the game's data naming `network` as its services. Every file
    // is a hard link to the built one (paths leading out of the resource folder through a symbolic
    // link are refused), except the game section, which is written anew.
    void useServices(const json& network) {
        // dir_ must lie on the same file system as the built resources, because create_hard_link
        // throws across file systems. One call per test: a second would take the copy as its
        // source and fail on links that already exist.
        fs::path built = resources_, own = dir_ / "resources";
        const fs::path gameData = fs::path("game/content/data/game.dat");
        // A directory is visited before its contents, so a subfolder exists by the time its files
        // are linked.
        for (const auto& entry : fs::recursive_directory_iterator(built)) {
            fs::path relative = entry.path().lexically_relative(built);
            if (entry.is_directory())
                fs::create_directories(own / relative);
            else if (relative != gameData)
                fs::create_hard_link(entry.path(), own / relative);
        }
        // Read from the built tree, since the loop left this file out of the copy. Writing through
        // a hard link would have changed the built game data for every later run.
        json data = json::parse(readFile(built / gameData));
        data["default"]["network"] = network;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the program starts.
        std::ofstream(own / gameData) << data.dump(2);
        resources_ = own;
    }
};

TEST_F(SaveTransfer, SlotOneExportedAndImportedIntoSlotTwo) {
    testsupport::LoopbackServer server;
    // Guards stored, which both handlers use while the test's own thread waits in run.
    std::mutex mutex;
    std::string stored;
    server.on("/saves/upload.php", testsupport::LoopbackServer::Handler([&](const auto& request) {
                  std::lock_guard lock(mutex);
                  stored = testsupport::formDecode(request.body);
                  return testsupport::LoopbackServer::Reply{200, {}, "E2ECODE"};
              }));
    server.on("/saves/download.php", testsupport::LoopbackServer::Handler([&](const auto& request) {
                  std::lock_guard lock(mutex);
                  // The whole target is compared, query included, so a mistyped or altered code
                  // gets a 404 with an empty body.
                  bool known = request.target == "/saves/download.php?name=E2ECODE";
                  return testsupport::LoopbackServer::Reply{known ? 200 : 404, {}, known ? stored : ""};
              }));
    useServices(
        {{"saveService", server.url("/saves/")}, {"probeHost", "127.0.0.1"}, {"probePort", server.port()}});

    // Slot 2 is saved without the flag and stays current during the export, hence travelled is
    // still null back at the menu. After the import the flag can only have come from the service.
    // The first tap on import precedes the name field, the second sends the typed code.
    fs::path script = write("transfer.txt", R"(load 1
setFlag travelled "far"
save
load 2
save
screen saveSelection
wait 400
tapIndexed slot 1
tapElement export
waitUntil visible ok 10000
wait 400
expectFlag FrontEnd_ExportedSaveSlotCaption "Your transfer code is E2ECODE. It has been copied to the clipboard."
tapElement ok
expectScene mainMenu
expectFlag travelled null
screen saveSelection
wait 400
tapIndexed slot 2
tapElement import
wait 400
tapElement name
type E2ECODE
tapElement import
waitUntil scene mainMenu 10000
wait 100
dump after.json
)");
    Result r = run({"--script", script.string()});
    // Stops here on failure, as a script that ended early may not have written the dump read next.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json after = json::parse(readFile(dir_ / "after.json"));
    EXPECT_EQ(after["slot"], 2);
    EXPECT_EQ(after["flags"]["travelled"], "far") << "slot 1's play, now in slot 2";
    // The flags are now slot 1's play, but the index must name the slot that received it.
    EXPECT_EQ(after["flags"]["saveSlot-index"], 2);
    // Searches the serialized list, so an open overlay with "save" anywhere in its name fails the
    // check.
    EXPECT_EQ(after["overlays"].dump().find("save"), std::string::npos) << after["overlays"].dump();
    int uploads = 0, downloads = 0;
    for (const auto& request : server.received()) {
        uploads += request.target == "/saves/upload.php";
        // Matches by prefix, so a download with a wrong code counts too and a retry would make the
        // total 2.
        downloads += request.target.rfind("/saves/download.php", 0) == 0;
    }
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(downloads, 1);
    // Checks the file as well as the running state. Keys in the box carry a {default} prefix that
    // the dump's flags lack, and a missing key reads as null, which differs from "far".
    json box = json::parse(readFile(dir_ / "docs/boxes/slot-2.box"), nullptr, false);
    EXPECT_EQ(box.value("{default}travelled", json()), "far");
}

// A player's whole way: a first launch through the played-before question into play, a photograph,
// home to the menu (which saves the slot with its save image), the save selection showing it, and
// the slot exported and imported into slot 2 through the screens.
TEST_F(SaveTransfer, APlayedSlotWithItsPictureGoesUpAndComesBackIntoSlotTwo) {
    testsupport::LoopbackServer server;
    std::mutex mutex;
    std::string stored;
    server.on("/saves/upload.php", testsupport::LoopbackServer::Handler([&](const auto& request) {
                  std::lock_guard lock(mutex);
                  stored = testsupport::formDecode(request.body);
                  return testsupport::LoopbackServer::Reply{200, {}, "PLAYED1"};
              }));
    server.on("/saves/download.php", testsupport::LoopbackServer::Handler([&](const auto& request) {
                  std::lock_guard lock(mutex);
                  bool known = request.target == "/saves/download.php?name=PLAYED1";
                  return testsupport::LoopbackServer::Reply{known ? 200 : 404, {}, known ? stored : ""};
              }));
    useServices(
        {{"saveService", server.url("/saves/")}, {"probeHost", "127.0.0.1"}, {"probePort", server.port()}});

    // Both dumps are taken with the save selection open, because the slotDate and slotInfo texts
    // are read from the elements on show. That is why loadGame is tapped again after the import.
    fs::path script = write("played.txt", kToPlay + R"(waitUntil scene start 3000
wait 300
photograph
expectPhotos 1
# the HUD's buttons come back once the picture has flown in
waitUntil visible home 4000
tapHud menu
waitUntil scene mainMenu 3000
wait 400
tapElement loadGame
waitUntil scene saveSelection 2000
wait 400
expectSlotPicture 1 image
expectSlotPicture 2 none
dump before.json
tapIndexed slot 1
tapElement export
waitUntil visible ok 10000
wait 400
tapElement ok
expectScene mainMenu
tapElement loadGame
waitUntil scene saveSelection 2000
wait 400
tapIndexed slot 2
tapElement import
wait 400
tapElement name
type PLAYED1
tapElement import
waitUntil scene mainMenu 10000
wait 400
tapElement loadGame
waitUntil scene saveSelection 2000
wait 400
expectSlotPicture 1 image
dump after.json
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Gives the text of the first element with that name. An absent one gives its own name, such
    // as "(no slotInfo2)", so comparing it with slotInfo1 fails and says which is missing.
    auto text = [](const json& dump, const std::string& name) {
        for (const auto& e : dump["elements"])
            if (e["name"] == name) return e.value("text", std::string());
        return std::string("(no " + name + ")");
    };
    json before = json::parse(readFile(dir_ / "before.json"));
    EXPECT_EQ(before["slot"], 1);
    EXPECT_NE(text(before, "slotDate1"), "Empty slot");
    // The starting point for the later check: slot 2 holds nothing until the import fills it.
    EXPECT_EQ(text(before, "slotDate2"), "Empty slot");
    EXPECT_TRUE(fs::exists(dir_ / "docs/photos/1/full/saveImage.jpg"));

    json after = json::parse(readFile(dir_ / "after.json"));
    EXPECT_EQ(after["slot"], 2) << "the import makes its slot current";
    EXPECT_EQ(after["flags"]["saveSlot-index"], 2);
    // The doubled braces build the object {"start": true}, not an array, and equality also rules
    // out any other photographed scene.
    EXPECT_EQ(after["flags"]["photoAlbum-photographedScenes"], json({{"start", true}}))
        << "slot 1's photograph of the street, now in slot 2's play";
    EXPECT_NE(text(after, "slotDate2"), "Empty slot");
    // Without this, two empty texts would pass the comparison below.
    EXPECT_NE(text(after, "slotInfo2"), "");
    EXPECT_EQ(text(after, "slotInfo2"), text(before, "slotInfo1")) << "the same play time";
    EXPECT_NE(text(after, "slotDate1"), "Empty slot") << "slot 1 kept";
    int uploads = 0, downloads = 0;
    for (const auto& request : server.received()) {
        uploads += request.target == "/saves/upload.php";
        downloads += request.target.rfind("/saves/download.php", 0) == 0;
    }
    // One of each shows that the reopened save selection sent nothing by itself.
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(downloads, 1);
}

}  // namespace
