// The smoke of the blown alley wall, frame by frame on the game's own resources: it shows and turns
// only on the first look after the blast, and it turns on the engine's clock rather than the room's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/managers/scene/core.h"
#include "adventure/scene.h"
#include "game/sceneScripts.h"
#include "game_support.h"
#include "support/headless.h"

using adventure::Callbacks;
namespace fs = std::filesystem;

namespace {

struct AlleySmokeGame : testsupport::GameInProcess {
    std::vector<adventure::ElementPtr> smoke() { return game->getCurrentScene()->getElements("smoke"); }
};

TEST(AlleySmoke, TheFirstLookAfterTheBlastShowsTheSmokeTurningAndThinning) {
    AlleySmokeGame g;
    ASSERT_TRUE(g.game) << "ADVENTURE_GAME_RESOURCES must name the game's resources";
    Callbacks::Game_SetFlag("AlleyWallJustExploded", true);
    g.game->changeScene("alleyNearSaloonExplodedWall", 0.0);
    auto smoke = g.smoke();
    ASSERT_GE(smoke.size(), 2u);
    EXPECT_NE(Callbacks::Game_GetFlag("AlleyWallJustExploded"), true) << "cleared once the smoke has started";
    for (const auto& s : smoke) {
        const float alpha = s->getVisual()->alpha();
        EXPECT_GE(alpha, 0.8f);
        EXPECT_LE(alpha, 1.f);
    }

    g.frames(29);  // the turn waits half a second
    for (const auto& s : smoke) EXPECT_EQ(s->getVisual()->rotation(), 0.f);
    g.frames(31);
    int turning = 0;
    for (const auto& s : smoke) turning += s->getVisual()->rotation() != 0.f;
    EXPECT_GT(turning, 0);

    // The room's own transitions (the thinning) can be cancelled; the turn is not one of them.
    std::vector<float> before;
    for (const auto& s : smoke) before.push_back(s->getVisual()->rotation());
    g.game->getCurrentScene()->cancelTransitions();
    g.frames(60);
    int stillTurning = 0;
    for (size_t i = 0; i < smoke.size(); ++i) stillTurning += smoke[i]->getVisual()->rotation() != before[i];
    EXPECT_EQ(stillTurning, turning);

    g.frames(60 * 20);
    for (const auto& s : smoke) {
        const float angle = s->getVisual()->rotation();
        EXPECT_EQ(angle, std::round(angle)) << "a whole angle";
        EXPECT_GE(angle, -720.f);
        EXPECT_LE(angle, 700.f);
    }
}

TEST(AlleySmoke, TheSmokeThinsAwayInTwoSecondsAndALaterVisitShowsNone) {
    AlleySmokeGame g;
    ASSERT_TRUE(g.game) << "ADVENTURE_GAME_RESOURCES must name the game's resources";
    Callbacks::Game_SetFlag("AlleyWallJustExploded", true);
    g.game->changeScene("alleyNearSaloonExplodedWall", 0.0);
    g.frames(121);
    for (const auto& s : g.smoke()) {
        EXPECT_EQ(s->getVisual()->alpha(), 0.f);
        EXPECT_FLOAT_EQ(s->getVisual()->xScale(), 1.3f);
        EXPECT_FLOAT_EQ(s->getVisual()->yScale(), 1.3f);
    }
    // Leaving while the smoke still turns: the turn finds its pictures gone and ends quietly.
    g.game->changeScene("alleyNearSaloon", 0.0);
    g.frames(60 * 21);

    g.game->changeScene("alleyNearSaloonExplodedWall", 0.0);
    g.frames(60);
    for (const auto& s : g.smoke()) {
        EXPECT_EQ(s->getVisual()->alpha(), 0.f);
        EXPECT_EQ(s->getVisual()->rotation(), 0.f);
        EXPECT_FLOAT_EQ(s->getVisual()->xScale(), 1.f);
    }
}

}  // namespace
