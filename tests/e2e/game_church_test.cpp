// The church of the second town played through the game's own program: the dark room's wall
// knocked down with a tool or blown up with the rum, the crypt's candles put out, taken, given
// again and relit in both rooms that show them, the golden carrot, and the coffin's button lock.
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

// Plays scripts in the church scenes through the game's program and, where a script's own checks
// are not enough, reads the states it dumped as JSON. A test builds its script from at(), which
// names the starting scene and any setup lines, and then either hands it to expectPlays or calls
// play itself to keep the result. Dumps are read after the run with dumped(), filtered by named()
// and judged by allShown(). The button helpers write and read the same flag names, so setup lines
// and dump checks cannot drift apart.
class GameChurch : public GameProgramTest {
  protected:
    // A failing script is recorded without ending the test, so the next tool or scenario still
    // runs. Tests that read dumps afterwards call play directly and assert on the exit code
    // instead.
    void expectPlays(const std::string& name, const std::string& script) {
        // Done before each script and not once per test, because several tests play more than one
        // and each has to start without what the last one left behind.
        forgetDocuments();
        Result r = play(name + ".txt", script);
        EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err;
    }
    // Matches keep the order of the dump and duplicates stay in, which the coffin test relies on
    // when it pairs the k-th match with button k. A name that is not in the room gives an empty
    // array, not null.
    static json named(const json& state, const std::string& name) {
        json out = json::array();
        for (const auto& e : state["elements"])
            if (e["name"] == name) out.push_back(e);
        return out;
    }
    // Every element of that name is shown (or every one hidden); false for a room without any.
    static bool allShown(const json& state, const std::string& name, bool shown) {
        const json elements = named(state, name);
        // Without this the loop below would pass on nothing, and a misspelt name would count as
        // both shown and hidden.
        if (elements.empty()) return false;
        // The default is the opposite of what is wanted, so an element that lacks the visible
        // field fails either way: with shown true it reads as false, with shown false as true.
        for (const auto& e : elements)
            if (e.value("visible", !shown) != shown) return false;
        return true;
    }
    // Buttons count from 1, so button(7) is CryptPuzzleButton_7_Pressed.
    static std::string button(int k) { return "CryptPuzzleButton_" + std::to_string(k) + "_Pressed"; }
    // Flags for the thirteen buttons: those listed pressed, every other released.
    static std::string buttons(std::initializer_list<int> pressed) {
        std::string lines;
        // Released buttons are written as 0 too, so no button is left to the random draw. For {5,
        // 10} this gives thirteen lines, with 1 for buttons 5 and 10 and 0 for the other eleven.
        for (int k = 1; k <= 13; ++k) {
            bool in = false;
            // A number listed twice does no harm, while one outside 1 to 13 matches no button and
            // is dropped silently.
            for (int p : pressed) in = in || p == k;
            lines += "setFlag " + button(k) + (in ? " 1\n" : " 0\n");
        }
        return lines;
    }
};

// The room with the hole replaces the dark room without becoming a step of its own: the previous
// scene stays town2Church, so back leads to the hall and not to the standing wall. The tool is
// kept after the blow.
TEST_F(GameChurch, EitherToolKnocksTheWallDownAndTheHallThenLeadsThroughIt) {
    for (const std::string tool : {"hammer", "crowbar"}) {
        SCOPED_TRACE(tool);
        expectPlays(tool, at("town2Church", "giveItem " + tool + "\ngiveItem lighter\n") +
                              R"(expectFlag game-previousSceneName "town2OutsideChurch"
tapElement darkRoom
waitUntil scene town2ChurchDarkRoom 2000
wait 600
expectFlag game-previousSceneName "town2Church"
expectHidden gunpowder
expectHidden rum
# The lighter finds nothing to light, and the back wall leads nowhere while it stands.
useItem lighter wall
wait 300
expectNoMessage
expectItem lighter
# (The room's back wall, beside the bricks: the HUD has a button of that name.)
tap 100 135
wait 300
expectScene town2ChurchDarkRoom
useItem )" + tool + R"( wall
expectPlaying alleyWallHit
expectPlaying churchWallCollapse
expectFlag CryptWallDestroyed true
waitUntil scene town2ChurchDarkRoomOpenWall 1000
expectItem )" + tool + R"(
wait 600
expectFlag game-previousSceneName "town2Church"
tapHud back
waitUntil scene town2Church 2000
wait 600
tapElement darkRoom
waitUntil scene town2ChurchDarkRoomOpenWall 2000
wait 600
tapElement hole
waitUntil scene town2ChurchCrypt 2000
wait 600
expectFlag game-previousSceneName "town2ChurchDarkRoomOpenWall"
# The dark room, reached again, leads on into the crypt through its back wall.
goto town2ChurchDarkRoom
wait 600
tap 100 135
waitUntil scene town2ChurchCrypt 2000
)");
    }
}

// The first script pins the order of events: the rum is gone at once, the wall flag follows while
// the player is still in the dark room, then comes the hall, and the remark only some time after
// arriving there. The two scripts drop the rum on different elements, back and wall, and both must
// work.
TEST_F(GameChurch, TheRumBlowsTheWallUpAndThrowsThePlayerBackIntoTheHall) {
    expectPlays("rum", at("town2ChurchDarkRoom", "giveItem rum\n") + R"(useItem rum back
expectPlaying alleyThrow
expectNoItem rum
waitUntil flag CryptWallDestroyed true 1000
expectPlaying alleyLargeExlosion
expectScene town2ChurchDarkRoom
waitUntil scene town2Church 1000
expectNoMessage
waitUntil message Speech_Player_StupidExplosion 1000
tapElement darkRoom
waitUntil scene town2ChurchDarkRoomOpenWall 2000
)");
    // The rum is spent when it leaves the hand: walking away before it lands still brings the
    // wall down, or there would be no rum left to throw.
    expectPlays("leave", at("town2ChurchDarkRoom", "giveItem rum\n") + R"(useItem rum wall
tapHud back
waitUntil scene town2Church 2000
expectFlag CryptWallDestroyed true
expectNoItem rum
)");
}

// Two flags carry the candles' state: ChurchCandlesPutOut decides whether flames show,
// ChurchCandlesPickedUp whether the candles do. Relighting clears only the first, so flames then
// burn on a holder whose candles stay hidden.
TEST_F(GameChurch, TheCandlesBurnUntilPutOutAreTakenAgainAndRelitAndTheCarrotIsTakenOnce) {
    forgetDocuments();
    Result r = play("candles.txt", at("town2ChurchCrypt", "setFlag CryptWallDestroyed true\n") +
                                       R"(expectFlag game-previousSceneName "town2ChurchDarkRoomOpenWall"
giveItem fullCanteen
giveItem lighter
giveItem hammer
# The golden carrot glints in a niche, behind a skull.
tapElement goldenCarrot
expectItem goldenCarrot7
# Burning, they only hurt, and the lighter has nothing to add.
tapElement candles
waitUntil message Speech_Player_StupidFire 1000
expectFlag ChurchCandlesPickedUp null
useItem lighter candleHolder
wait 300
expectNoMessage
expectFlag ChurchCandlesPutOut null
useItem hammer coffin
wait 300
expectNoMessage
expectItem hammer
# The snuffer lies on the church's altar.
goto town2Church
wait 600
tapElement snuffer
expectItem snuffer
goto town2ChurchCrypt
wait 600
expectHidden goldenCarrot
useItem fullCanteen candleHolder
expectPlaying churchCandleSnuff
expectFlag ChurchCandlesPutOut true
expectItem fullCanteen
dump out.json
useItem snuffer candles
wait 300
expectNoMessage
expectItem snuffer
tapElement candles
expectItem candleBox1
expectNoItem snuffer
expectFlag ChurchCandlesPickedUp true
dump taken.json
# Handed to the shopkeeper, the box is no longer held: the holder gives it again.
goto shopCounter
wait 600
useItem candleBox1 django
expectNoItem candleBox1
expectFlag TotalCandlesGiven 4
goto town2ChurchCrypt
wait 600
expectHidden candles
tapElement candleHolder
expectItem candleBox1
# Relit, the flames burn on the empty holder, and hurt again.
useItem lighter candleHolder
expectFlag ChurchCandlesPutOut false
dump relit.json
tapElement candleHolder
waitUntil message Speech_Player_StupidFire 1000
# The open coffin shows the same candles, and putting them out there shows in the crypt.
setFlag CryptCoffinOpened true
goto town2ChurchCryptCoffinOpen
wait 600
dump coffinRelit.json
useItem fullCanteen candleHolder
expectFlag ChurchCandlesPutOut true
goto town2ChurchCrypt
wait 600
dump cryptOut.json
)");
    // Fatal, because a script that stopped early may not have written the dumps read next.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json out = dumped("out.json"), taken = dumped("taken.json"), relit = dumped("relit.json");
    // Put out but not yet taken: no flames, candles still standing. After the taking the candles
    // are hidden, and relighting brings back the flames alone.
    EXPECT_TRUE(allShown(out, "litCandles", false));
    EXPECT_TRUE(allShown(out, "candles", true));
    EXPECT_TRUE(allShown(taken, "candles", false));
    EXPECT_TRUE(allShown(relit, "litCandles", true));
    EXPECT_TRUE(allShown(relit, "candles", false));
    // The first dump shows the crypt's relighting in the coffin room, the second shows the coffin
    // room's dousing back in the crypt.
    const json coffin = dumped("coffinRelit.json"), crypt = dumped("cryptOut.json");
    EXPECT_TRUE(allShown(coffin, "litCandles", true));
    EXPECT_TRUE(allShown(coffin, "candles", false));
    EXPECT_TRUE(allShown(crypt, "litCandles", false));
    EXPECT_TRUE(allShown(crypt, "candles", false));
    // allShown accepts any number of matches above zero, so the count is checked separately.
    EXPECT_EQ(named(out, "candles").size(), 4u);
}

// The solving script starts from 3, 5 and 10. Pressing 7 makes four and releasing it returns to
// three; 10 is then released and pressed again, passing through 3 and 5 alone, and the lock stays
// shut. Releasing 3 leaves exactly 5 and 10, which opens it. The lock is compared on a press and
// not on arrival, which is why the last script finds the flag still null before its tap.
TEST_F(GameChurch, TheCoffinsButtonsKeepTheirStartAndOpenOnFiveAndTen) {
    // A first look draws each button and keeps it: the second look shows the same lock.
    forgetDocuments();
    Result first =
        play("draw.txt", at("town2ChurchCrypt", "setFlag CryptWallDestroyed true\n") + R"(tapElement coffin
waitUntil scene town2ChurchCryptCoffinPuzzle 2000
wait 600
expectFlag game-previousSceneName "town2ChurchCrypt"
dump first.json
goto town2ChurchCrypt
wait 600
tapElement coffin
waitUntil scene town2ChurchCryptCoffinPuzzle 2000
wait 600
dump again.json
)");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const json a = dumped("first.json"), b = dumped("again.json");
    const json shown = named(a, "button");
    // Fatal, since the loop indexes shown by button number and must not run past its end.
    ASSERT_EQ(shown.size(), 13u);
    for (int k = 1; k <= 13; ++k) {
        SCOPED_TRACE(k);
        // The value is random, so the test asks only that it is 0 or 1, that the second look
        // repeats it, and that the picture agrees with it.
        const json& state = a["flags"][button(k)];
        ASSERT_TRUE(state == 0 || state == 1) << state;
        EXPECT_EQ(b["flags"][button(k)], state);
        // Index k - 1 holds button k only while the dump lists the buttons in number order. A
        // released button is drawn at alpha 0.01 rather than hidden, and the tolerance of 0.001 is
        // small enough to tell that from zero.
        EXPECT_NEAR(shown[k - 1]["alpha"].get<double>(), state == 1 ? 1.0 : 0.01, 0.001);
    }

    // Three pressed: a button too many keeps it shut, whatever else is pressed and released;
    // releasing the stray one opens it, half a second after the sound.
    expectPlays("solve", at("town2ChurchCrypt", "setFlag CryptWallDestroyed true\n" + buttons({3, 5, 10})) +
                             R"(tapElement coffin
waitUntil scene town2ChurchCryptCoffinPuzzle 2000
wait 600
tapElement button 7
expectPlaying hotelPaintingClick
expectFlag CryptPuzzleButton_7_Pressed 1
tapElement button 7
expectFlag CryptPuzzleButton_7_Pressed 0
tapElement button 10
tapElement button 10
wait 600
expectFlag CryptCoffinOpened null
expectScene town2ChurchCryptCoffinPuzzle
tapElement button 3
expectPlaying churchCoffinOpen
expectFlag CryptCoffinOpened true
expectFlag game-previousSceneName "town2ChurchCryptCoffinOpen"
wait 300
expectScene town2ChurchCryptCoffinPuzzle
waitUntil scene town2ChurchCryptCoffinOpen 1000
wait 600
expectFlag game-previousSceneName "town2ChurchDarkRoomOpenWall"
tapElement scratches
waitUntil scene town2ChurchCryptCoffinScratches 2000
wait 600
expectFlag game-previousSceneName "town2ChurchCryptCoffinOpen"
tapHud back
waitUntil scene town2ChurchCryptCoffinOpen 2000
wait 600
tapHud back
waitUntil scene town2ChurchDarkRoomOpenWall 2000
wait 600
# Open for good: the hole and the crypt's coffin lead straight to it.
tapElement hole
waitUntil scene town2ChurchCryptCoffinOpen 2000
goto town2ChurchCrypt
wait 600
tapElement coffin
waitUntil scene town2ChurchCryptCoffinOpen 2000
)");

    // A start that already matches opens at the first press of anything in the close-up.
    expectPlays("start",
                at("town2ChurchCryptCoffinPuzzle", buttons({5, 10})) + R"(expectFlag CryptCoffinOpened null
tapElement background
expectFlag CryptCoffinOpened true
waitUntil scene town2ChurchCryptCoffinOpen 1000
)");
}

}  // namespace
