// The knife swiped across the teddy, touch by touch on the game's own resources: the length of the
// swipe decides the cut, a cancelled touch counts as an ended one, a cut teddy only says so, and
// without the knife selected the teddy is pressed as usual.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/hud.h"
#include "adventure/managers/scene/core.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/sceneScripts.h"
#include "game_support.h"
#include "support/headless.h"

using adventure::Callbacks;
namespace fs = std::filesystem;

namespace {

struct TeddyGame : testsupport::GameInProcess {
    TeddyGame() {
        if (!game) return;
        game->createHud();  // the lines a press shows go to its message bar
    }
    adventure::ElementPtr element(const std::string& name) {
        return game->getCurrentScene()->getElement(name);
    }
    bool shown(const std::string& name) {
        auto e = element(name);
        return e && e->getVisual() && e->getVisual()->isVisible();
    }
    // One touch on the teddy from its centre, `dx` to the right, ending with `last`.
    void swipe(float dx, const std::string& last = "ended") {
        auto teddy = element("teddy");
        ASSERT_TRUE(teddy && teddy->getVisual());
        const float x = teddy->getVisual()->x(), y = teddy->getVisual()->y();
        platform::TouchEvent e;
        e.x = e.xStart = x, e.y = e.yStart = y, e.target = teddy->getVisual();
        e.phase = "began";
        teddy->touch(e);
        e.phase = "moved", e.x = x + dx / 2;
        teddy->touch(e);
        e.phase = last, e.x = x + dx;
        teddy->touch(e);
        frames(2);
    }
    std::string message() {
        auto* hud = game->getHud();
        return hud && hud->hasActiveMessage() ? hud->messageSource().value_or("") : std::string();
    }
};

struct SwipeCase {
    float distance;
    const char* lastPhase;
    bool cuts;
};

TEST(HouseTeddySwipe, TheSwipesLengthDecidesTheCut) {
    const SwipeCase cases[] = {{69.9f, "ended", false},
                               {70.f, "ended", true},
                               {70.f, "cancelled", true},
                               {-120.f, "ended", true},
                               {10.f, "cancelled", false}};
    for (const auto& c : cases) {
        TeddyGame g;
        ASSERT_TRUE(g.game) << "ADVENTURE_GAME_RESOURCES must name the game's resources";
        g.game->changeScene("houseTeddy", 0.0);
        Callbacks::Inventory_AddItem("knife", true);  // silently, as another room would have
        Callbacks::Inventory_SetCurrentlySelectedItem("knife");
        g.swipe(c.distance, c.lastPhase);
        const std::string what = std::to_string(c.distance) + " " + c.lastPhase;
        EXPECT_EQ(adventure::Utils::truthy(Callbacks::Game_GetFlag("HouseTeddyCut")), c.cuts) << what;
        EXPECT_EQ(g.shown("cut"), c.cuts) << what;
        EXPECT_EQ(g.shown("cutGold"), c.cuts) << what;
        EXPECT_EQ(adventure::Utils::truthy(Callbacks::Inventory_HasItem("knife")), !c.cuts) << what;
        // The end of a knife swipe is no press: the teddy's own line does not follow.
        if (!c.cuts) {
            EXPECT_EQ(g.message(), "") << what;
        }
    }
}

TEST(HouseTeddySwipe, ACutTeddySaysSoAndWithoutTheKnifeItIsPressedAsUsual) {
    TeddyGame g;
    ASSERT_TRUE(g.game) << "ADVENTURE_GAME_RESOURCES must name the game's resources";
    g.game->changeScene("houseTeddy", 0.0);
    g.swipe(100);
    EXPECT_FALSE(adventure::Utils::truthy(Callbacks::Game_GetFlag("HouseTeddyCut")));
    EXPECT_EQ(g.message(), "Speech_Player_HouseTeddy");

    Callbacks::Game_SetFlag("HouseTeddyCut", true);
    g.game->changeScene("houseTeddy", 0.0);
    g.frames(2);
    Callbacks::Inventory_AddItem("knife", true);  // silently, as another room would have
    Callbacks::Inventory_SetCurrentlySelectedItem("knife");
    g.swipe(5);
    EXPECT_EQ(g.message(), "Description_House_DeadTeddy");
    EXPECT_TRUE(adventure::Utils::truthy(Callbacks::Inventory_HasItem("knife")))
        << "a cut teddy takes no knife";
}

}  // namespace
