// The bathroom mirror's dissolve, frame by frame on the game's own resources: in the bear suit the
// reflection and the rabbit run under the game's blurred, wobbling filter from one second to five,
// the bear grows a little, and the rabbit fades in from two seconds to five.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/managers/scene/core.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/sceneScripts.h"
#include "game_support.h"
#include "platform/display/display.h"
#include "support/headless.h"

using adventure::Callbacks;
namespace fs = std::filesystem;

namespace {

struct MirrorGame : testsupport::GameInProcess {
    // Frames up to `ms` after the scene was entered (a frame is 1000/60 ms).
    void until(double ms) {
        while (elapsed_ < ms) engine->rt->step(), elapsed_ += 1000.0 / 60;
    }
    platform::ObjectPtr visual(const std::string& name) {
        auto e = game->getCurrentScene()->getElement(name);
        return e ? e->getVisual() : nullptr;
    }
    double elapsed_ = 0;
};

TEST(HouseMirrorDissolve, TheFilterRunsFromOneSecondToFiveWhileTheRabbitFadesIn) {
    MirrorGame g;
    ASSERT_TRUE(g.game) << "ADVENTURE_GAME_RESOURCES must name the game's resources";
    const bool shaders = adventure::Utils::truthy(Callbacks::System_ShadersSupported());
    if (shaders) {
        // The game's own definition, registered at start-up: a blur, then a wobble of the blur.
        auto stages = g.engine->rt->display().effects().stages("filter.blurWobble", nullptr);
        ASSERT_TRUE(stages);
        ASSERT_EQ(stages->size(), 2u);
        EXPECT_EQ((*stages)[0].kind, platform::EffectStage::Kind::Blur);
        EXPECT_EQ((*stages)[1].kind, platform::EffectStage::Kind::Wobble);
    }
    Callbacks::Game_SetFlag("WearingSuit", 0);
    Callbacks::Game_SetFlag("WearingBearSuit", 1);
    g.game->changeScene("houseBathroomMirror", 0.0);
    auto bear = g.visual("bear"), rabbit = g.visual("rabbit");
    ASSERT_TRUE(bear && rabbit);

    g.until(900);
    EXPECT_FALSE(bear->hasEffect());
    EXPECT_FALSE(rabbit->isVisible());
    EXPECT_FALSE(adventure::Utils::truthy(Callbacks::Game_GetFlag("BathroomMirrorUnlocked")));

    g.until(1500);
    EXPECT_TRUE(adventure::Utils::truthy(Callbacks::Game_GetFlag("BathroomMirrorUnlocked")));
    EXPECT_EQ(bear->hasEffect(), shaders);
    EXPECT_EQ(rabbit->hasEffect(), shaders);
    if (shaders) {
        EXPECT_EQ(bear->effect(), "filter.blurWobble");
    }
    EXPECT_FLOAT_EQ(bear->xScale(), 1.05f);
    EXPECT_FLOAT_EQ(bear->yScale(), 1.05f);
    EXPECT_TRUE(rabbit->isVisible());
    EXPECT_FLOAT_EQ(rabbit->alpha(), 0.f) << "the fade waits a second";

    g.until(3500);
    EXPECT_GT(rabbit->alpha(), 0.3f);
    EXPECT_LT(rabbit->alpha(), 0.7f);
    EXPECT_EQ(bear->hasEffect(), shaders);

    g.until(5300);
    EXPECT_FALSE(bear->hasEffect());
    EXPECT_FALSE(rabbit->hasEffect());
    EXPECT_FLOAT_EQ(rabbit->alpha(), 1.f);
    EXPECT_TRUE(bear->isVisible()) << "the bear stays, enlarged";
}

}  // namespace
