// The house played through the game's own program: the bathroom mirror in each outfit, its wink,
// the bear suit's dissolve that opens it for good, the rabbit in the bathroom; the ways between the
// rooms, the drawer's leaflet, and the teddy that the knife cuts open for its gold.
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

// Plays the house's rooms through scripts for the game's program, setting the outfit's flags
// before a room is entered and checking what then shows. The two helpers read a run's dumps
// afterwards, for the spoken line's key and for elements of the room itself. The mirror's tests
// share one idea: the outfit flags choose the reflection, and BathroomMirrorUnlocked together with
// the bear suit turns it into the rabbit's door. The rest follow the ways between the rooms and
// the teddy's gold.
class HouseRooms : public GameProgramTest {
  protected:
    // With no message on screen the dump has no message object, and the key comes back empty.
    std::string messageKey(const std::string& file) {
        const json message = dumped(file)["message"];
        if (!message.is_object()) return "";
        return message.value("source", "");
    }

    // Whether the primary scene's element of that name is shown, from a dump.
    bool shownInRoom(const std::string& file, const std::string& name) {
        const json state = dumped(file);
        for (const json& e : state["elements"])
            if (e.value("name", "") == name) return e.value("visible", false);
        // A name that is not in the dump fails the test here, so an EXPECT_FALSE on the result
        // cannot pass through a misspelt name.
        ADD_FAILURE() << "no element " << name << " in " << file;
        return false;
    }
};

// A new game starts with WearingSuit at 1, so the suit has to be taken off as the bear suit goes
// on.
const std::string kBearSuit = "setFlag WearingSuit 0\nsetFlag WearingBearSuit 1\n";

TEST_F(HouseRooms, ANewGamesMirrorShowsTheSuitSpeaksAndWinksOnce) {
    // The wink may come at any time within 5 s, is over 400 ms after it was seen, and has not come
    // back 6 s later. Pressing the reflection in the suit only makes the player speak and leaves
    // the mirror locked.
    expectPlays("suit", at("houseBathroomMirror") + R"(expectFlag WearingSuit 1
expectVisible suit
expectVisible frame
expectHidden coat
expectHidden bear
expectHidden rabbit
expectHidden wig
expectHidden wink
waitUntil message Speech_Player_Reflection1 1000
waitUntil visible wink 5000
wait 400
expectHidden wink
wait 6000
expectHidden wink
tapElement suit
wait 100
dump press.json
expectFlag BathroomMirrorUnlocked null
expectScene houseBathroomMirror
)");
    // A press may bring any of the three reflection lines, so each of them is accepted.
    const std::string key = messageKey("press.json");
    EXPECT_TRUE(key == "Speech_Player_Reflection1" || key == "Speech_Player_Reflection2" ||
                key == "Speech_Player_Reflection3")
        << key;
    EXPECT_NE(dumped("press.json")["message"].value("face", json()).dump().find("player.png"),
              std::string::npos);
}

// A flag at 0 counts as not worn, and one outfit shows at a time; the wig is drawn along with it,
// not in its place.
TEST_F(HouseRooms, TheMirrorReflectsTheFirstOutfitWornAndTheWig) {
    // The duster comes before the suit; the coat is not worn (0).
    expectPlays("duster", at("houseBathroomMirror",
                             "setFlag WearingSuit 1\nsetFlag WearingCoat 0\n"
                             "setFlag WearingDuster 1\nsetFlag WearingWig 1\n") +
                              R"(expectVisible duster
expectVisible wig
expectHidden coat
expectHidden suit
expectHidden bear
)");
}

TEST_F(HouseRooms, TheBearSuitDissolvesTheMirrorIntoTheRabbitsDoor) {
    // The press starts the dissolve, but the flags follow within 3 s, and the rabbit is checked
    // 4.5 s after that with the bear still there. Entering again shows the finished state instead:
    // the rabbit alone, without bear or frame. Tapping him leads to the rabbit hole.
    expectPlays("bear", at("houseBathroom", kBearSuit) + R"(expectHidden rabbit
tapElement mirror
wait 300
expectScene houseBathroomMirror
expectVisible bear
expectHidden rabbit
tapElement bear
wait 100
dump early.json
expectScene houseBathroomMirror
expectFlag BathroomMirrorUnlocked null
waitUntil flag BathroomMirrorUnlocked true 3000
expectFlag BathroomMirrorHasBeenUnlocked true
expectVisible frame
expectVisible bear
wait 4500
expectVisible rabbit
expectVisible bear
goto houseBathroom
wait 600
expectVisible rabbit
goto houseBathroomMirror
wait 600
expectVisible rabbit
expectHidden bear
expectHidden frame
dump later.json
tapElement rabbit
waitUntil scene rabbitHole 2000
)");
    // Pressed before the dissolve, the bear is still a plain reflection.
    EXPECT_EQ(messageKey("early.json").rfind("Speech_Player_Reflection", 0), 0u) << messageKey("early.json");
    // The HUD has a "back" button of its own: the mirror's backing is looked up in the room.
    EXPECT_FALSE(shownInRoom("later.json", "back"));
}

TEST_F(HouseRooms, TheOpenMirrorInAnotherOutfitIsAPlainReflectionWithoutTheWig) {
    // The mirror is unlocked beforehand and the new game's suit is kept, so only the outfit is
    // missing for the door. The wig stays out of the reflection although its flag is 1, and the
    // rabbit shows neither here nor in the bathroom.
    expectPlays("open", at("houseBathroomMirror",
                           "setFlag BathroomMirrorUnlocked true\nsetFlag WearingWig 1\n"
                           "setFlag WearingBearSuit 0\n") +
                            R"(expectVisible suit
expectHidden wig
expectHidden rabbit
dump open.json
tapElement suit
wait 100
expectScene houseBathroomMirror
dump press.json
goto houseBathroom
wait 600
expectHidden rabbit
)");
    // rfind with position 0 finds the text only at the very start, so this accepts any of the
    // reflection lines by their common beginning.
    EXPECT_EQ(messageKey("press.json").rfind("Speech_Player_Reflection", 0), 0u) << messageKey("press.json");
    EXPECT_TRUE(shownInRoom("open.json", "back"));
}

TEST_F(HouseRooms, TheRoomsLeadToEachOtherAndTheDrawerAlwaysOpensOnTheSmallLeaflet) {
    // The leaflet is opened, closed and opened again, and the drawer is then left with the large
    // one showing. Coming back finds the small one, so the opened state is not kept between
    // visits. The waits of 800 and 900 ms let each spin end before the next step.
    expectPlays("ways", at("house") + R"(tapElement hallDoor
waitUntil scene houseHall 2000
wait 600
tapElement kidsRoomDoor
waitUntil scene houseKidsRoom 2000
wait 600
tapElement blox
waitUntil scene houseBlox 2000
goto houseHall
wait 600
tapElement bathroomDoor
waitUntil scene houseBathroom 2000
wait 600
tapElement bath
waitUntil scene houseBath 2000
goto house
wait 600
tapElement quarrow
waitUntil scene houseQuarrow 2000
goto house
wait 600
tapElement drawer
waitUntil scene houseDrawer 2000
expectPlaying houseDrawerOpen
wait 600
expectHidden leaflet
expectVisible leafletSmall
tapElement leafletSmall
expectPlaying houseFlyerSpinIn
expectVisible leaflet
expectHidden leafletSmall
wait 800
tapElement leaflet
expectPlaying houseFlyerSpinOut
waitUntil message Description_House_Leaflet 1000
wait 900
expectHidden leaflet
expectVisible leafletSmall
tapElement leafletSmall
wait 800
goto house
wait 600
goto houseDrawer
wait 600
expectHidden leaflet
expectVisible leafletSmall
)");
}

TEST_F(HouseRooms, TheKnifeCutsTheTeddyOpenAndTheGoldShowsUntilItIsPickedUp) {
    // The hammer does nothing and stays with the player; the knife cuts and is used up. A second
    // knife, given to the player, stays in hand because the teddy is already cut. The cut and the
    // gold show in the kids' room as well, and picking up the gold hides it in both rooms while
    // the cut remains. The knife's place in the house stays empty afterwards.
    expectPlays("teddy", at("houseTeddy") + R"(expectHidden cut
expectHidden sad
expectHidden cutGold
tapElement teddy
waitUntil message Speech_Player_HouseTeddy 1000
giveItem hammer
useItem hammer teddy
wait 300
expectItem hammer
expectFlag HouseTeddyCut null
goto house
wait 600
tapElement knife
wait 300
expectItem knife
goto houseTeddy
wait 600
useItem knife teddy
expectPlaying houseTeddySlice
wait 300
expectFlag HouseTeddyCut true
expectNoItem knife
expectVisible cut
expectVisible sad
expectVisible cutGold
wait 3000
tapElement teddy
waitUntil message Description_House_DeadTeddy 1000
giveItem knife
wait 3500
useItem knife teddy
waitUntil message Description_House_DeadTeddy 1000
expectItem knife
goto houseKidsRoom
wait 600
expectVisible cut
expectVisible cutGold
goto houseTeddy
wait 600
tapElement cutGold
wait 600
expectItem gold
expectHidden cutGold
goto houseKidsRoom
wait 600
expectVisible cut
expectHidden cutGold
tapElement cut
waitUntil scene houseTeddy 2000
goto house
wait 600
expectHidden knife
)");
}

}  // namespace
