// The alley beside the saloon, played through the game's own program: the canteen mended and
// taken, the hatch's colour lock kept across visits and opened, and the wall that only the special
// rum brings down, with its smoke on the first look.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

class GameAlley : public GameProgramTest {
  protected:
    // A new game, straight into the alley.
    static std::string inAlley(const std::string& rest) {
        return kToPlay + "wait 1300\ngoto alleyNearSaloon\nwait 600\n" + rest;
    }
    // How far two screenshots differ over a rectangle: the mean over its pixels of the summed
    // differences of the three colour channels; -1 when either cannot be read.
    static double meanDifference(const fs::path& first, const fs::path& second, int x0, int y0, int x1,
                                 int y1) {
        SDL_Surface* surfaces[2] = {nullptr, nullptr};
        const fs::path* files[2] = {&first, &second};
        for (int i = 0; i < 2; ++i) {
            SDL_Surface* loaded = IMG_Load(files[i]->c_str());
            surfaces[i] = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            SDL_FreeSurface(loaded);
        }
        double sum = -1;
        if (surfaces[0] && surfaces[1] && x1 <= std::min(surfaces[0]->w, surfaces[1]->w) &&
            y1 <= std::min(surfaces[0]->h, surfaces[1]->h)) {
            sum = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    auto* p =
                        static_cast<const uint8_t*>(surfaces[0]->pixels) + y * surfaces[0]->pitch + x * 4;
                    auto* q =
                        static_cast<const uint8_t*>(surfaces[1]->pixels) + y * surfaces[1]->pitch + x * 4;
                    for (int c = 0; c < 3; ++c) sum += std::abs(p[c] - q[c]);
                }
            sum /= (x1 - x0) * (y1 - y0);
        }
        SDL_FreeSurface(surfaces[0]);
        SDL_FreeSurface(surfaces[1]);
        return sum;
    }
    static json elementsNamed(const json& state, const std::string& name) {
        json out = json::array();
        for (const auto& e : state["elements"])
            if (e["name"] == name) out.push_back(e);
        return out;
    }
};

TEST_F(GameAlley, TheCanteenIsMendedWithTheSealTakenAndGoneForGood) {
    Result r = play("canteen.txt", inAlley(R"(expectFlag game-previousSceneName "outsideShop"
expectVisible brokenCanteen
expectHidden fixedCanteen
tapElement brokenCanteen
waitUntil scene alleyNearSaloonCanteen 2000
wait 600
expectFlag game-previousSceneName "alleyNearSaloon"
expectVisible brokenCanteen
expectHidden fixedCanteen
# Anything but the seal is taken without a word and stays.
giveItem hammer
useItem hammer brokenCanteen
wait 300
expectNoMessage
expectItem hammer
expectFlag CanteenFixed null
giveItem rubberSeal
useItem rubberSeal brokenCanteen
expectPlaying alleyCanteenPlug
expectNoItem rubberSeal
expectFlag CanteenFixed true
expectVisible fixedCanteen
expectHidden brokenCanteen
# The hub shows it mended too, and leads back to it.
goto alleyNearSaloon
wait 600
expectVisible fixedCanteen
expectHidden brokenCanteen
tapElement fixedCanteen
waitUntil scene alleyNearSaloonCanteen 2000
wait 600
tapElement fixedCanteen
expectItem canteen
expectHidden fixedCanteen
goto alleyNearSaloon
wait 600
expectHidden fixedCanteen
expectHidden brokenCanteen
goto alleyNearSaloonCanteen
wait 600
expectHidden fixedCanteen
expectHidden brokenCanteen
# The way back: the alley, then the street in front of the shop.
tapHud back
waitUntil scene alleyNearSaloon 2000
wait 600
tapHud back
waitUntil scene outsideShop 2000
)"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(GameAlley, TheHatchKeepsItsRandomColoursAndOpensOnTheirRightRow) {
    // A first visit draws each symbol's colour and writes it at once; leaving and loading the
    // save give the same lock.
    Result first = play("draw.txt", inAlley(R"(tapElement hatch
waitUntil scene alleyNearSaloonHatch 2000
wait 600
dump first.json
goto alleyNearSaloon
wait 600
save
load 1
goto alleyNearSaloonHatch
wait 600
dump again.json
)"));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    json a = dumped("first.json"), b = dumped("again.json");
    for (int i = 1; i <= 6; ++i) {
        const std::string flag = "AlleyHatchLock_" + std::to_string(i) + "_CurrentIndex";
        SCOPED_TRACE(flag);
        ASSERT_TRUE(a["flags"][flag].is_number_integer());
        EXPECT_GE(a["flags"][flag], 1);
        EXPECT_LE(a["flags"][flag], 5);
        EXPECT_EQ(b["flags"][flag], a["flags"][flag]);
    }
    EXPECT_EQ(elementsNamed(a, "symbol").size(), 6u);

    // One press short of red, green, yellow, red, orange, light blue, with symbol 1 on orange.
    // Symbol 2 goes round all five colours back to its own; the press that completes the row
    // opens the lock even though the others were set on an earlier visit.
    forgetDocuments();
    std::string lock = inAlley("");
    const int start[] = {1, 3, 4, 2, 1, 5};
    for (int i = 0; i < 6; ++i)
        lock += "setFlag AlleyHatchLock_" + std::to_string(i + 1) + "_CurrentIndex " +
                std::to_string(start[i]) + "\n";
    lock += R"(# The washing pegged out in the alley gives the row away.
tapElement washing
expectMessage Description_Alley_Washing
tapElement hatch
waitUntil scene alleyNearSaloonHatch 2000
wait 600
tapElement symbol 2
expectPlaying alleyHatchClick
expectFlag AlleyHatchLock_2_CurrentIndex 4
tapElement symbol 2
tapElement symbol 2
expectFlag AlleyHatchLock_2_CurrentIndex 1
tapElement symbol 2
tapElement symbol 2
expectFlag AlleyHatchLock_2_CurrentIndex 3
expectFlag AlleyHatchOpened null
goto alleyNearSaloon
wait 600
tapElement hatch
waitUntil scene alleyNearSaloonHatch 2000
wait 600
tapElement symbol 1
expectFlag AlleyHatchLock_1_CurrentIndex 2
expectFlag AlleyHatchOpened true
expectFlag game-previousSceneName "saloonCellar"
wait 300
expectScene alleyNearSaloonHatch
waitUntil scene saloonCellar 1000
# Solved: presses on the lock change nothing, and the hub's hatch leads straight down.
goto alleyNearSaloonHatch
wait 600
tapElement symbol 3
expectFlag AlleyHatchLock_3_CurrentIndex 4
expectScene alleyNearSaloonHatch
goto alleyNearSaloon
wait 600
tapElement hatch
waitUntil scene saloonCellar 2000
)";
    Result r = play("lock.txt", lock);
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(GameAlley, OnlyTheRumBringsTheWallDownAndTheSmokeShowsOnce) {
    Result r = play("wall.txt", inAlley(R"(tapElement wall
waitUntil scene alleyNearSaloonWall 2000
wait 600
expectFlag game-previousSceneName "alleyNearSaloon"
giveItem hammer
giveItem crowbar
useItem hammer back
expectPlaying alleyWallHit
waitUntil message Speech_Player_WallTooStrong 1000
expectItem hammer
useItem crowbar back
waitUntil message Speech_Player_WallTooStrong 1000
expectItem crowbar
expectFlag AlleyWallExploded null
expectScene alleyNearSaloonWall
giveItem rum
useItem rum back
expectPlaying alleyThrow
expectNoItem rum
expectFlag AlleyWallJustExploded null
waitUntil flag AlleyWallJustExploded true 1500
expectPlaying alleyLargeExlosion
expectScene alleyNearSaloonWall
waitUntil scene alleyNearSaloonExplodedWall 1500
# Past the cross-fade from the close-up, while the hurt flash is still fading.
wait 600
screenshot hurt.png
expectFlag AlleyWallExploded true
expectMessage Speech_Player_StupidExplosion
dump smoke.json
wait 2000
dump cleared.json
screenshot after.png
expectFlag game-previousSceneName "alleyNearSaloon"
# Whatever is dropped on the blown wall or the code behind it is taken without a word.
useItem hammer background
wait 300
expectNoMessage
expectItem hammer
tapElement hole
waitUntil scene alleyNearSaloonExplodedWallCode 2000
wait 600
expectFlag game-previousSceneName "alleyNearSaloonExplodedWall"
useItem crowbar background
wait 300
expectNoMessage
expectItem crowbar
goto alleyNearSaloon
wait 600
expectVisible brokenWall
tapElement wall
waitUntil scene alleyNearSaloonExplodedWall 2000
wait 600
dump later.json
)"));
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // The hurt flash lies over the blown wall as it appears, and is gone when the smoke has cleared
    // (near the bottom edge, where a vignette is strongest too; below the smoke, clear of the
    // HUD's buttons).
    auto px = [](int units) { return static_cast<int>(units * kShotScale); };
    const double flashed =
        meanDifference(dir_ / "hurt.png", dir_ / "after.png", px(330), px(298), px(390), px(316));
    EXPECT_GT(flashed, 20);

    json smoke = elementsNamed(dumped("smoke.json"), "smoke");
    ASSERT_GE(smoke.size(), 1u);
    for (const auto& s : smoke) EXPECT_GT(s["alpha"].get<double>(), 0.2) << "thinning from 0.8 to 1";
    EXPECT_NE(dumped("cleared.json")["flags"]["AlleyWallJustExploded"], true) << "cleared by the first look";
    for (const auto& s : elementsNamed(dumped("cleared.json"), "smoke"))
        EXPECT_EQ(s["alpha"], 0) << "gone after 2 s";
    for (const auto& s : elementsNamed(dumped("later.json"), "smoke"))
        EXPECT_EQ(s["alpha"], 0) << "only once";
}

TEST_F(GameAlley, LeavingTheWallWhileTheRumIsInTheAirStillBringsItDown) {
    // The rum is spent at the throw: walking away before the blast must not leave the wall
    // standing with no rum left to throw.
    Result r = play("leave.txt", inAlley(R"(tapElement wall
waitUntil scene alleyNearSaloonWall 2000
wait 600
giveItem rum
useItem rum back
tapHud back
waitUntil scene alleyNearSaloon 2000
expectFlag AlleyWallExploded true
expectNoItem rum
wait 600
expectVisible brokenWall
tapElement wall
waitUntil scene alleyNearSaloonExplodedWall 2000
wait 100
dump smoke.json
)"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const auto& s : elementsNamed(dumped("smoke.json"), "smoke"))
        EXPECT_GT(s["alpha"].get<double>(), 0.3) << "the first look still shows the smoke";
}

}  // namespace
