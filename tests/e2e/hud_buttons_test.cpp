// The HUD's buttons in the sample game, tapped through the real program's input.
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

class HudButtons : public ProgramTest {};

// The list is returned by value, so it outlives a dump parsed in place as the argument. JSON
// arrays compare element by element, so the expected names must also stand in the HUD's order. The
// names differ from those a script presses: home is tapped as menu, photoAlbum as album,
// skipDialogue as skip.
json buttonsIn(const json& dump) { return dump["hud"]["buttons"]; }

// The script goes from the street to the shop and back, then to the hints, the options and the
// main menu, returning to play after each. The waits before the dumps let the HUD catch up with
// the scene change.
TEST_F(HudButtons, TheSamplesRoomsAreLeftAndReenteredThroughTheHud) {
    fs::path script = write("buttons.txt", kToPlay + R"(waitUntil scene start 4000
# the HUD shows 50 ms after play starts
wait 100
dump street.json
tapHud right
waitUntil scene shop 2000
wait 700
dump shop.json
tapHud back
waitUntil scene start 2000
wait 700
tapHud hints
wait 100
expectScene hints
tapElement resume
waitUntil scene start 2000
wait 200
tapHud settings
wait 100
expectScene options
expectFlag SettingsLoadedFromGame true
tapElement resume
waitUntil scene start 2000
wait 200
tapHud menu
wait 100
expectScene mainMenu
dump menu.json
tapElement play
waitUntil scene start 2000
wait 200
tapHud left
)");
    Result r = run({"--script", script.string()});
    // The street has nothing to its left, so the last line fails, and only it.
    EXPECT_EQ(r.exitCode, 1);
    // Lines are counted from the top of the joined script: three from kToPlay, then 32 here with
    // the # line included, which makes 35. A line added above the last one, in kToPlay too, shifts
    // the number.
    EXPECT_NE(r.err.find("buttons.txt:35:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no left button"), std::string::npos) << r.err;

    // No previous scene in the street and no photograph yet; the shop lies to its right.
    EXPECT_EQ(buttonsIn(json::parse(readFile(dir_ / "street.json"))),
              json({"home", "settings", "right", "inventory", "camera", "hints"}));
    EXPECT_EQ(buttonsIn(json::parse(readFile(dir_ / "shop.json"))),
              json({"home", "settings", "back", "left", "inventory", "camera", "hints"}));
    json menu = json::parse(readFile(dir_ / "menu.json"));
    EXPECT_EQ(menu["hud"]["visible"], false);
    EXPECT_EQ(buttonsIn(menu), json::array()) << "a hidden HUD shows no button";
}

TEST_F(HudButtons, TappingAButtonThatIsNotThereFailsItsLine) {
    struct Case {
        // Held as a std::string because some scripts are joined to kToPlay at run time; a const
        // char* into such a temporary would dangle.
        std::string script;
        int exitCode;
        const char* says;
    };
    // Exit code 1 means a line ran and failed, 2 that the line itself is wrong: album and skip are
    // known buttons not on show, while door is no button's name.
    const Case cases[] = {
        {kToPlay + "waitUntil scene start 4000\nwait 100\ntapHud back\n", 1,
         "hud.txt:6: the HUD shows no back button"},
        {kToPlay + "waitUntil scene start 4000\nwait 100\ntapHud album\n", 1, "no album button"},
        {kToPlay + "waitUntil scene start 4000\nwait 100\ntapHud skip\n", 1, "no skip button"},
        // Before play the HUD is hidden.
        {"tapHud menu\n", 1, "no menu button"},
        {"tapHud door\n", 2, "hud.txt:1: tapHud: no button \"door\""},
    };
    for (const Case& c : cases) {
        // kToPlay is the way in from a fresh documents folder, so a game left by the case before
        // must not carry over.
        forgetDocuments();
        fs::path script = write("hud.txt", c.script);
        Result r = run({"--script", script.string()});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.script;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.script << r.err;
    }
}

TEST_F(HudButtons, ThePhotoAlbumButtonComesWithTheFirstPhotograph) {
    fs::path script = write("camera.txt", kToPlay + R"(waitUntil scene start 4000
wait 100
tapHud camera
wait 100
expectFlag CameraFirstUsed true
dump after.json
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json after = json::parse(readFile(dir_ / "after.json"));
    EXPECT_EQ(after["flags"]["FirstPhotoTaken"], true);
    EXPECT_EQ(buttonsIn(after),
              json({"home", "settings", "right", "inventory", "photoAlbum", "camera", "hints"}));
}

TEST_F(HudButtons, DuringAConversationsSentenceOnlyItsSkipButtonJoinsTheWaysOut) {
    // Setting the flag by hand puts the HUD in its conversation state without a dialogue being
    // played. The right, inventory, camera and hints buttons of the street drop out, and exit code
    // 0 shows that the skip button took the press.
    fs::path script = write("skip.txt", kToPlay + R"(waitUntil scene start 4000
wait 100
setFlag dialogue-conversationActive true
wait 50
dump talk.json
tapHud skip
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(buttonsIn(json::parse(readFile(dir_ / "talk.json"))),
              json({"home", "settings", "skipDialogue"}));
}

}  // namespace
