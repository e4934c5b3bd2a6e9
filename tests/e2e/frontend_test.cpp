// From launch through the boot chain (the first-run question on a first launch, the tap screen and
// the main menu on a later one), the menu's exit question and into play, through the real program;
// and the front-end commands of the scripted player.
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

class FrontEnd : public ProgramTest {};

TEST_F(FrontEnd, AFirstLaunchAsksThePlayedBeforeQuestionAndALaterOneOffersTheMenu) {
    fs::path first = write("first.txt", R"(expectFrontEnd splashScreen
waitUntil scene playedBeforePopup 4000
expectFrontEnd playedBeforePopup
wait 400
# the back key leaves the question on screen
key back
wait 100
expectFrontEnd playedBeforePopup
tapElement no
waitUntil scene start 2000
wait 300
dump first.json
)");
    Result r = run({"--script", first.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json play = json::parse(readFile(dir_ / "first.json"));
    EXPECT_EQ(play["slot"], 1) << "a first launch opens slot 1";
    EXPECT_EQ(play["flags"]["game-playedAQuarrowGameBefore"], 0);
    EXPECT_EQ(play["flags"]["game-tooltipsEnabled"], true) << "a newcomer's presets";
    // The next launch finds the save: no question, the tap screen and the main menu.
    fs::path script = write("menu.txt", R"(expectFrontEnd splashScreen
waitUntil scene tapToContinue 4000
expectFrontEnd tapToContinue
wait 400
tapElement tapAnywhere
waitUntil scene mainMenu 2000
expectFrontEnd mainMenu
wait 400
dump menu.json
tapElement exitGame
wait 100
expectFrontEnd exitGamePopup
# while the question is up the menu below takes no touch
tapElement options
wait 100
expectFrontEnd exitGamePopup
answerPopup 1
wait 100
expectFrontEnd mainMenu
tapElement play
waitUntil scene start 2000
wait 300
dump play.json
)");
    r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json menu = json::parse(readFile(dir_ / "menu.json"));
    EXPECT_EQ(menu["scene"], "mainMenu");
    EXPECT_EQ(menu["slot"], 1) << "the slot of the first launch";
    play = json::parse(readFile(dir_ / "play.json"));
    EXPECT_EQ(play["alias"], "start");
    EXPECT_EQ(play["hud"]["visible"], true);
    EXPECT_EQ(play["overlays"], json({"environment", "hud"})) << "the popup is gone";
    // The brightness screen, which the sample lists for a launch without the tap screen, leads on
    // to the menu.
    fs::path bright = write("bright.txt", R"(screen brightness
wait 400
expectFrontEnd brightness
tapElement accept
waitUntil scene mainMenu 2000
)");
    r = run({"--script", bright.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(FrontEnd, ConfirmingTheExitSavesAndEndsTheProgram) {
    fs::path script = write("exit.txt", kToPlay + R"(waitUntil scene start 3000
key escape
waitUntil scene mainMenu 2000
wait 400
tapElement exitGame
wait 100
answerPopup 2
wait 100
expectFrontEnd mainMenu
)");
    Result r = run({"--script", script.string()});
    // The program ends on the answer, before the script's last lines run.
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("exit.txt:11: stopped before the script ended"), std::string::npos) << r.err;
    // The next launch finds the save: it offers the tap screen, and the menu resumes the room.
    fs::path again = write("again.txt", kToPlayAgain + "waitUntil scene start 3000\n");
    r = run({"--script", again.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(FrontEnd, TheFrontEndCommandsFailTheirLineWhenNothingMatches) {
    struct Case {
        std::string script;
        const char* says;
        int exitCode = 1;  // 2: the line does not parse
    } cases[] = {
        {"expectFrontEnd mainMenu\n",
         "the front end shows splashScreen (primary scene splashScreen), expected mainMenu"},
        {kToPlay + "waitUntil scene start 3000\nexpectFrontEnd mainMenu\n",
         "front.txt:5: the front end shows no screen (primary scene game/sample/street), expected mainMenu"},
        {"answerPopup 1\n", "front.txt:1: no popup or alert is shown"},
        {"expectSlotPicture 1 none\n", "front.txt:1: the save selection is not shown"},
        {"wait 10\nexpectSlotPicture 1 blurred\n",
         "front.txt:2: expectSlotPicture: \"blurred\" is neither image nor none", 2},
        {"screen saveSelection\nwait 400\nexpectSlotPicture 1 image\n",
         "front.txt:3: slot 1 shows no picture, expected image"},
    };
    for (const auto& c : cases) {
        forgetDocuments();
        fs::path script = write("front.txt", c.script);
        Result r = run({"--script", script.string()});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.script;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.script << r.err;
    }
}

}  // namespace
