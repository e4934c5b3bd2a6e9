// Leaving play for the main menu, the hints and the options and coming back, and the conversation
// and cinematic of the sample game, through the real program.
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

// Plays scripts in the sample game and checks them twice over: the script's own expectations
// decide the exit code, and the JSON dumps it leaves in dir_ are read afterwards for details such
// as overlays, answers and faces. The exit code is asserted first, since a script that stopped
// early may not have written its later dumps. Progress lives in the documents folder, which lets
// one test start the program again and find the game where it was left.
class GameFlow : public ProgramTest {};

// The scene is checked by its alias, cellar, while the resume flag holds the full path,
// game/sample/cellar. The dump made in play is the control: HUD on there, off in the menu, on
// again after Continue.
TEST_F(GameFlow, EscapeInARoomOpensTheMainMenuAndContinueReturnsToTheRoom) {
    fs::path script = write("menu.txt", kToPlay + R"(waitUntil scene start 4000
tapElement hatch
waitUntil scene cellar 2000
wait 700
dump play.json
key escape
wait 100
expectScene mainMenu
dump menu.json
tapElement play
# play starts a second after Continue; a second press in that time must not load the room twice
tapElement play
waitUntil scene cellar 2000
wait 200
dump back.json
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json play = json::parse(readFile(dir_ / "play.json"));
    EXPECT_EQ(play["hud"]["visible"], true);

    json menu = json::parse(readFile(dir_ / "menu.json"));
    EXPECT_EQ(menu["scene"], "mainMenu");
    EXPECT_EQ(menu["overlays"], json({"environment", "hud"}))
        << "the HUD and ambient overlays stay open, hidden";
    EXPECT_EQ(menu["hud"]["visible"], false);
    EXPECT_EQ(menu["flags"]["game-sceneToLoadOnResume"], "game/sample/cellar");
    EXPECT_TRUE(fs::exists(dir_ / "docs" / "photos" / "1" / "full" / "saveImage.jpg"))
        << "leaving play saves a picture of the room";
    EXPECT_FALSE(fs::exists(dir_ / "docs" / "slot.dat")) << "the last-slot file goes with play";

    // Although play was pressed twice, there must be one environment and one hud overlay, not a
    // second set.
    json back = json::parse(readFile(dir_ / "back.json"));
    EXPECT_EQ(back["alias"], "cellar");
    EXPECT_EQ(back["hud"]["visible"], true);
    EXPECT_EQ(back["overlays"], json({"environment", "hud"}));
}

// Each screen has its own flag, true while it is open from play and false after the return. The
// two ways back differ: hints are left through the resume element, options through the back key.
TEST_F(GameFlow, HintsAndOptionsFromPlayReturnToTheRoom) {
    fs::path script = write("screens.txt", kToPlay + R"(waitUntil scene start 4000
tapElement hintsButton
wait 100
expectScene hints
expectFlag HintsLoadedFromGame true
dump hints.json
tapElement resume
waitUntil scene start 3000
wait 200
expectFlag HintsLoadedFromGame false
dump fromHints.json
tapElement optionsButton
wait 100
expectScene options
expectFlag SettingsLoadedFromGame true
dump options.json
key back
waitUntil scene start 2000
wait 200
expectFlag SettingsLoadedFromGame false
dump fromOptions.json
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* file : {"hints.json", "options.json"}) {
        json screen = json::parse(readFile(dir_ / file));
        EXPECT_EQ(screen["hud"]["visible"], false) << file;
        // The options screen opens its audio settings beside its entries by itself.
        json overlays = std::string(file) == "options.json" ? json({"environment", "hud", "audio"})
                                                            : json({"environment", "hud"});
        EXPECT_EQ(screen["overlays"], overlays) << file;
    }
    for (const char* file : {"fromHints.json", "fromOptions.json"}) {
        json room = json::parse(readFile(dir_ / file));
        EXPECT_EQ(room["alias"], "start") << file;
        EXPECT_EQ(room["hud"]["visible"], true) << file;
        EXPECT_EQ(room["flags"]["dialogue-conversationActive"], false) << file;
    }
}

// The alias start stands for game/sample/street, so the resume flag already names the first room
// before any door is used.
TEST_F(GameFlow, AFreshGameStartsInTheInitialSceneAndARestartResumes) {
    fs::path script = write("first.txt", kToPlay + R"(waitUntil scene start 4000
expectFlag game-sceneToLoadOnResume "game/sample/street"
tapElement shopDoor
waitUntil scene shop 2000
wait 700
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The same documents folder: play starts again in the shop, not in the street.
    fs::path again =
        write("again.txt", kToPlayAgain + "waitUntil scene shop 4000\nwait 100\ndump again.json\n");
    // This is a new run of the program, so nothing the first held in memory can help: the shop has
    // to come from what was saved on disk.
    r = run({"--script", again.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json state = json::parse(readFile(dir_ / "again.json"));
    EXPECT_EQ(state["alias"], "shop");
    EXPECT_EQ(state["hud"]["visible"], true);
}

// The shopkeeper's conversation: a greeting of two lines with his face (4000 ms a line at the
// default text speed), its answers, the block the first answer leads to, and on a second talk the
// short greeting, since the first was answered.
TEST_F(GameFlow, TheShopkeeperTalksInConversationBlocksAnsweredFromTheOptionsPanel) {
    // The waits bracket the 4000 ms a line takes. The second line has no answers after 3000 ms and
    // two after 4600 ms, and it stays up beside them. After the lamp answer conversationActive is
    // already false, yet two answers are back 600 ms later. The second talk needs no such wait:
    // its answers are there within 600 ms.
    fs::path script = write("talk.txt", kToPlay + R"(waitUntil scene start 4000
tapElement shopDoor
waitUntil scene shop 2000
wait 700
tapElement shopkeeper
wait 100
expectMessage Speech_Shopkeeper_Welcome
expectFlag dialogue-conversationActive true
expectAnswers 0
dump first.json
# a touch on the line takes it away; the next one still comes at its time
skipMessage
wait 100
expectNoMessage
waitUntil message Speech_Shopkeeper_WhatDoYouNeed 4500
dump second.json
wait 3000
expectAnswers 0
wait 1600
expectAnswers 2
expectMessage Speech_Shopkeeper_WhatDoYouNeed
dump asked.json
chooseAnswer 1
wait 100
expectMessage Take this one; the oil is on the house.
expectAnswers 0
expectFlag dialogue-conversationActive false
wait 500
expectAnswers 2
chooseAnswer 2
wait 100
expectAnswers 0
expectMessage Speech_Shopkeeper_Goodbye
save
expectFlag dialogue-viewedConversations {"shopGreeting":1,"shopLamp":1}
wait 6500
expectNoMessage
tapElement shopkeeper
wait 600
expectAnswers 2
dump again.json
chooseAnswer 2
wait 100
expectMessage Speech_Shopkeeper_Goodbye
save
expectFlag dialogue-viewedConversations {"shopAgain":1,"shopGreeting":1,"shopLamp":1}
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Gives an empty string when there is no message or no face, so the search below fails with
    // the file and message printed instead of get() throwing.
    auto face = [](const json& state) {
        return state["message"].is_object() && state["message"]["face"].is_string()
                   ? state["message"]["face"].get<std::string>()
                   : std::string();
    };
    for (const char* file : {"first.json", "second.json", "asked.json", "again.json"}) {
        json state = json::parse(readFile(dir_ / file));
        EXPECT_NE(face(state).find("images/faces/shopkeeper.png"), std::string::npos)
            << file << state["message"];
    }
    json asked = json::parse(readFile(dir_ / "asked.json"));
    EXPECT_EQ(asked["answers"], json({"* I need a lamp for the cellar.", "* Never mind, goodbye."}));
    json again = json::parse(readFile(dir_ / "again.json"));
    // Either line passes as the short greeting of a second talk.
    EXPECT_TRUE(again["message"]["source"] == "Speech_Shopkeeper_BackAgain" ||
                again["message"]["source"] == "Speech_Shopkeeper_ForgotSomething")
        << again["message"];
}

// Two dumps catch the change: 300 ms after arrival the HUD is in cinematic mode with no line yet,
// and 400 ms after the player's line has come the mode is off again.
TEST_F(GameFlow, TheFirstArrivalInTheAtticIsACinematic) {
    fs::path script = write("attic.txt", kToPlay + R"(waitUntil scene start 4000
goto attic
waitUntil scene attic 2000
wait 300
expectNoMessage
dump during.json
waitUntil message Speech_Player_AtticArrival 3000
wait 400
dump after.json
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json during = json::parse(readFile(dir_ / "during.json"));
    EXPECT_EQ(during["hud"]["cinematic"], true);
    json after = json::parse(readFile(dir_ / "after.json"));
    EXPECT_EQ(after["hud"]["cinematic"], false);
    // The line must still be up at the time of the dump, and must be an object before its face is
    // looked up.
    ASSERT_TRUE(after["message"].is_object());
    EXPECT_TRUE(after["message"]["face"].is_string()) << after["message"].dump();
    EXPECT_EQ(after["flags"]["AtticArrivalSeen"], true);
}

}  // namespace
