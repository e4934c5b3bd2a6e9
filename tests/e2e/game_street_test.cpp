// The first town's street played through the real game: the note the opening leaves in front of the
// saloon and the flickering light it catches, the jail door that keeps the outlaw disguise out while
// the sheriff is awake, the line after being thrown out of the hotel, the travel gate at the wagon
// and the way back from each close-up.
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

// Into play at the saloon front by way of the main menu: play then resumes in the street itself,
// with the HUD (its back button, its message bar) on show whatever scene the game opened with.
const std::string kIntoTheStreet = kToPlay + R"(wait 1300
goto outsideSaloon
wait 700
key escape
waitUntil scene mainMenu 3000
wait 400
tapElement play
waitUntil scene outsideSaloon 3000
wait 700
)";

class GameStreet : public GameProgramTest {
  protected:
    json dumped(const std::string& name) { return json::parse(readFile(dir_ / name)); }

    // The key behind the message on show in a dump, or "" without one.
    static std::string shownKey(const json& dump) {
        const json& message = dump["message"];
        return message.is_object() && message["source"].is_string() ? message["source"].get<std::string>()
                                                                    : "";
    }
};

// The red and green of a pixel near a screenshot's top-left corner, where the hurt picture is at
// its strongest.
int cornerRed(const fs::path& png, int* green) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    int red = -1;
    if (rgba) {
        auto* p = static_cast<const uint8_t*>(rgba->pixels) + 4 * rgba->pitch + 4 * 4;
        red = p[0], *green = p[1];
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    return red;
}

TEST_F(GameStreet, TheNoteAfterTheOpeningIsTakenOnceAndTheBlurredLightGoesWithIt) {
    Result r = play("note.txt", kToPlay + R"(wait 1300
# Without the opening just shown there is no note, and the lamp flickers without its blur.
goto outsideSaloon
wait 700
expectHidden note
expectHidden light
waitUntil visible light 1000
expectHidden blurryLight
setFlag OpeningCutsceneJustShown true
goto outsideShop
wait 700
goto outsideSaloon
wait 700
expectVisible note
expectHidden light
expectHidden blurryLight
waitUntil visible light 1000
expectVisible blurryLight
expectPlaying hotelLightFlickerOn
wait 1100
expectHidden light
expectHidden blurryLight
tapElement note
wait 700
expectItem note
expectFlag OpeningCutsceneJustShown false
dump taken.json
waitUntil visible light 2500
expectHidden blurryLight
# The hub has no way back: the back key leaves the player where they are.
key back
wait 700
expectScene outsideSaloon
goto outsideShop
wait 700
goto outsideSaloon
wait 700
expectHidden note
waitUntil visible light 1500
expectHidden blurryLight
dump again.json
)");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Faded out, the note takes no more touches.
    for (const char* file : {"taken.json", "again.json"}) {
        const json state = dumped(file);
        for (const json& e : state["elements"]) {
            if (e["name"] == "note") {
                EXPECT_TRUE(e["visible"] == false || e["alpha"] == 0) << file << e.dump();
            }
        }
    }
    EXPECT_EQ(dumped("again.json")["hud"]["buttons"].dump().find("\"back\""), std::string::npos);
}

TEST_F(GameStreet, TheJailDoorRefusesOnlyTheFullDisguiseWhileTheSheriffIsAwake) {
    struct Case {
        const char *wig, *duster, *asleep;
        bool refused;
    };
    // The disguise counts only with both outfit flags at the number 1.
    const Case cases[] = {
        {"null", "null", "null", false}, {"1", "null", "null", false}, {"null", "1", "null", false},
        {"1", "0", "null", false},       {"true", "1", "null", false}, {"1", "1", "null", true},
        {"1", "1", "true", false},       {"1", "1", "0", false},
    };
    std::string script = kToPlay + "wait 1300\n";
    int n = 0;
    for (const Case& c : cases) {
        script += std::string("setFlag WearingWig ") + c.wig + "\nsetFlag WearingDuster " + c.duster +
                  "\nsetFlag SheriffAsleep " + c.asleep +
                  "\ngoto outsideSaloon\nwait 700\ntapElement jail\nwait 200\n" + "dump jail" +
                  std::to_string(++n) + ".json\n";
    }
    Result r = play("jail.txt", script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    n = 0;
    for (const Case& c : cases) {
        json d = dumped("jail" + std::to_string(++n) + ".json");
        SCOPED_TRACE("case " + std::to_string(n));
        if (c.refused) {
            EXPECT_EQ(d["alias"], "outsideSaloon");
            EXPECT_EQ(shownKey(d), "Speech_Player_NotGoingInJailDressedAsOutlaw");
        } else {
            // The door lets the player through: into the jail, or, while the game has no jail
            // yet, to the player's line at its barred door.
            EXPECT_TRUE(d["alias"] == "jail" || shownKey(d) == "Speech_Player_JailDoorBarred")
                << d["alias"] << " " << shownKey(d);
        }
    }
}

TEST_F(GameStreet, BeingThrownOutOfTheHotelHurtsOnce) {
    Result r = play("kicked.txt", kToPlay + R"(wait 1300
setFlag JustKickedOutOfHotel true
goto outsideSaloon
wait 300
expectMessage Speech_Player_KickedOutOfHotel
expectFlag JustKickedOutOfHotel null
screenshot hurt.png
wait 1500
screenshot after.png
wait 1500
goto outsideShop
wait 700
goto outsideSaloon
wait 700
expectNoMessage
)");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int green = 0, greenAfter = 0;
    int red = cornerRed(dir_ / "hurt.png", &green), redAfter = cornerRed(dir_ / "after.png", &greenAfter);
    ASSERT_GT(red, 0);
    ASSERT_GT(redAfter, 0);
    // Under the flash the corner of the warm evening sky turns deep red; once it has faded the sky
    // is back.
    EXPECT_LT(green * 2, red) << red << "," << green;
    EXPECT_GT(greenAfter * 2, redAfter) << redAfter << "," << greenAfter;
}

TEST_F(GameStreet, TheTravelGateWantsAMuleAndAFullCanteen) {
    // Nothing, then the empty canteen, then the mule alone: each refusal has its own line and the
    // trip never starts.
    Result refused = play("refused.txt", kIntoTheStreet + R"(goto outsideWagon
wait 700
tapElement town2
wait 100
expectMessage Speech_Player_MuleNeededForTravel
giveItem canteen
useItem canteen town2
wait 100
expectMessage Speech_Player_WaterNeededForTravel
giveItem mule
tapElement town2
wait 100
expectMessage Speech_Player_WaterNeededForTravel
skipMessage
useItem mule town2
wait 100
expectMessage Speech_Player_WaterNeededForTravel
skipMessage
giveItem note
useItem note town2
wait 100
expectNoMessage
useItem mule wagon
wait 100
expectNoMessage
expectItem mule
expectItem note
expectScene outsideWagon
expectFlag TravelingToTown2 null
giveItem fullCanteen
useItem canteen town2
wait 100
expectMessage Speech_Player_WaterNeededForTravel
expectFlag TravelingToTown2 null
)");
    EXPECT_EQ(refused.exitCode, 0) << refused.err;

    forgetDocuments();
    Result water = play("water.txt", kIntoTheStreet + R"(goto outsideWagon
wait 700
giveItem fullCanteen
tapElement town2
wait 100
expectMessage Speech_Player_MuleNeededForTravelGotWater
skipMessage
useItem fullCanteen town2
wait 100
expectMessage Speech_Player_MuleNeededForTravelGotWater
expectFlag TravelingToTown2 null
)");
    EXPECT_EQ(water.exitCode, 0) << water.err;

    // With both, a press or either item dropped on the road sets off; the travel flags are written
    // before the change of scene.
    forgetDocuments();
    Result leave = play("leave.txt", kIntoTheStreet + R"(giveItem mule
giveItem fullCanteen
setFlag TravelingToTown1 true
goto outsideWagon
wait 700
tapElement town2
wait 100
expectFlag TravelingToTown1 false
expectFlag TravelingToTown2 true
dump pressed.json
setFlag TravelingToTown1 true
setFlag TravelingToTown2 null
goto outsideWagon
wait 700
useItem mule town2
wait 100
expectFlag TravelingToTown1 false
expectFlag TravelingToTown2 true
setFlag TravelingToTown1 true
setFlag TravelingToTown2 null
goto outsideWagon
wait 700
useItem fullCanteen town2
wait 100
expectFlag TravelingToTown1 false
expectFlag TravelingToTown2 true
dump dropped.json
)");
    ASSERT_EQ(leave.exitCode, 0) << leave.err;
    // Off to the travelling interstitial each time.
    for (const char* file : {"pressed.json", "dropped.json"})
        EXPECT_EQ(dumped(file)["alias"], "traveling") << file;
}

TEST_F(GameStreet, TheStreetViewsAndCloseUpsLeadBackWhereTheyCameFrom) {
    Result r = play("ways.txt", kIntoTheStreet + R"(tapElement toShop
wait 700
expectScene outsideShop
tapElement poster
wait 700
expectScene outsideShopPoster
tapHud back
wait 700
expectScene outsideShop
key back
wait 700
expectScene outsideSaloon
tapElement toWagon
wait 700
expectScene outsideWagon
tapElement wheel
wait 700
expectScene outsideWagonWheel
tapHud back
wait 700
expectScene outsideWagon
tapHud back
wait 700
expectScene outsideSaloon
goto outsideShop
wait 700
tapElement toSaloon
wait 700
expectScene outsideSaloon
goto outsideWagon
wait 700
tapElement toSaloon
wait 700
expectScene outsideSaloon
)");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace
