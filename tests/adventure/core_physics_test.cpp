// Start-up's physics settings from the game section.
#include <gtest/gtest.h>

#include "adventure/game.h"
#include "core_support.h"

namespace {

using nlohmann::json;
using platform::PhysicsDrawMode;

// Each row builds its own world, starts the game with the row's physics section and compares the
// engine's state. The sleeping rule has no getter in use here, so it is observed on a body.
TEST(CorePhysics, StartsOnlyWhenTheGameSectionAsksAndAppliesItsSettings) {
    struct Case {
        const char* what;
        json section;  // null: no physics section
        bool running;
        platform::Point gravity;  // the engine had (7, 1) before start-up
        PhysicsDrawMode mode;
        bool sleeps;
    };
    // In the "only y" row the missing x keeps the engine's 7, giving (7, 300). An unknown draw
    // mode falls back to Normal without stopping the start.
    const std::vector<Case> cases = {
        {"no section", nullptr, false, {7, 1}, PhysicsDrawMode::Normal, true},
        {"an empty section", json::object(), true, {7, 1}, PhysicsDrawMode::Normal, true},
        {"everything",
         {{"preventSleeping", true}, {"gravity", {{"x", -2}, {"y", 500}}}, {"drawMode", "hybrid"}},
         true,
         {-2, 500},
         PhysicsDrawMode::Hybrid,
         false},
        {"only y",
         {{"gravity", {{"y", 300}}}, {"drawMode", "debug"}},
         true,
         {7, 300},
         PhysicsDrawMode::Debug,
         true},
        {"an unknown mode", {{"drawMode", "sideways"}}, true, {7, 1}, PhysicsDrawMode::Normal, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json game = json::object();
        // A null section leaves the key out altogether. An empty object is different: it is
        // present, so physics starts with nothing changed.
        if (!c.section.is_null()) game["physics"] = c.section;
        coretest::GameWorld w(json::object(), {{"default", game}});
        auto& physics = w.rt().physics();
        physics.setGravity({7, 1});
        w.start();
        EXPECT_EQ(physics.running(), c.running);
        EXPECT_EQ(physics.gravity(), c.gravity);
        EXPECT_EQ(physics.drawMode(), c.mode);
        if (!c.running) continue;
        // Whether a body at rest falls asleep tells the sleeping rule.
        physics.setGravity({0, 0});
        auto rect = w.rt().display().newRect(nullptr, 10, 10, 10, 10);
        ASSERT_TRUE(physics.addBody(rect, "dynamic", json::object()));
        w.frames(90);
        EXPECT_EQ(physics.isAwake(*rect), !c.sleeps);
        // The game's bodies go with it.
        w.game.reset();
        EXPECT_FALSE(physics.running());
    }
}

}  // namespace
