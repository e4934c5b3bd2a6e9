// The engine's physics, stepped by the frame loop of a headless runtime on the virtual clock.
#include "platform/physics/physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/display/shapes.h"
#include "support/headless.h"

namespace {

using nlohmann::json;
using platform::BodyType;
using platform::Physics;

// A ground 400 wide whose top is at y 290, and a 20 by 20 box above it at y 100.
struct Drop {
    testsupport::Headless engine;
    std::shared_ptr<platform::RectObject> ground, box;
    Physics& physics() { return engine.rt->physics(); }
    Drop() {
        physics().start(false);
        ground = engine.display().newRect(nullptr, 240, 300, 400, 20);
        box = engine.display().newRect(nullptr, 240, 100, 20, 20);
        EXPECT_TRUE(physics().addBody(ground, "static", json::object()));
        EXPECT_TRUE(physics().addBody(box, "dynamic", {{"density", 1}, {"friction", 0.5}, {"bounce", 0}}));
    }
};

// The box's y, frame by frame.
std::vector<float> fall(int frames) {
    Drop d;
    std::vector<float> ys;
    for (int i = 0; i < frames; ++i) d.engine.rt->step(), ys.push_back(d.box->y());
    return ys;
}

TEST(Physics, ADynamicBodyFallsOnTheVirtualClockAndLandsOnAStaticOneTheSameEveryRun) {
    const std::vector<float> ys = fall(150);
    // Ten frames of 1/60 s at 9.8 m/s² of 30 pixels: about 4.5 pixels by the integrator's sums.
    EXPECT_GT(ys[9], 103.5f);
    EXPECT_LT(ys[9], 105.5f);
    for (size_t i = 1; i < 60; ++i) EXPECT_GT(ys[i], ys[i - 1]) << "frame " << i;
    // It comes to rest on the ground's top (290) less its half height, within the shapes' skins.
    EXPECT_NEAR(ys.back(), 280, 1);
    EXPECT_NEAR(ys[ys.size() - 10], ys.back(), 0.01);
    // Nothing in the step depends on the wall clock: a second run repeats the first exactly.
    EXPECT_EQ(fall(150), ys);
}

TEST(Physics, ABodyGoesWithItsObjectAndFollowsAScriptsMove) {
    Drop d;
    d.engine.rt->run(150);
    EXPECT_NEAR(d.box->x(), 240, 0.5);
    EXPECT_NEAR(d.box->rotation(), 0, 0.5);
    // Put back up by a script, beside the ground (x 40 to 440), the box falls again from there.
    d.box->setPosition(20, 50);
    d.engine.rt->step();
    EXPECT_NEAR(d.box->x(), 20, 0.01);
    EXPECT_GT(d.box->y(), 50);
    EXPECT_LT(d.box->y(), 52);
    // Nothing is under it now.
    d.engine.rt->run(90);
    EXPECT_GT(d.box->y(), 300);

    // A ground taken away leaves no body behind for the next box to land on.
    d.ground->removeSelf();
    EXPECT_EQ(d.physics().bodyCount(), 1u);
    auto next = d.engine.display().newRect(nullptr, 240, 250, 20, 20);
    ASSERT_TRUE(d.physics().addBody(next, "dynamic", json::object()));
    d.engine.rt->run(60);
    EXPECT_EQ(d.physics().bodyCount(), 2u);
    EXPECT_GT(next->y(), 300);
    EXPECT_FALSE(d.physics().hasBody(*d.ground));

    // Stopping takes every body out and leaves the objects where they are.
    d.physics().stop();
    float y = next->y();
    d.engine.rt->run(5);
    EXPECT_EQ(next->y(), y);
    EXPECT_EQ(d.physics().bodyCount(), 0u);
}

TEST(Physics, RefusesWhatItCannotSimulate) {
    testsupport::Headless engine;
    Physics& physics = engine.rt->physics();
    auto rect = engine.display().newRect(nullptr, 100, 100, 20, 20);
    EXPECT_FALSE(physics.running());
    EXPECT_FALSE(physics.addBody(rect, "dynamic", json::object())) << "not running";
    physics.start(true);
    auto flat = engine.display().newRect(nullptr, 100, 100, 20, 0);
    auto gone = engine.display().newRect(nullptr, 100, 100, 20, 20);
    gone->removeSelf();
    EXPECT_FALSE(physics.addBody(rect, "floating", json::object()));
    EXPECT_FALSE(physics.addBody(flat, "static", json::object())) << "no area";
    EXPECT_FALSE(physics.addBody(gone, "static", json::object()));
    EXPECT_FALSE(physics.addBody(nullptr, "static", json::object()));
    EXPECT_FALSE(physics.setDrawMode(std::string("wireframe")));
    EXPECT_EQ(physics.drawMode(), platform::PhysicsDrawMode::Normal);
    // Bad options fall back to their defaults rather than refusing the body.
    EXPECT_TRUE(physics.addBody(rect, "kinematic", {{"density", -1}, {"isSensor", "yes"}}));
    EXPECT_FALSE(physics.addBody(rect, "static", json::object())) << "a second body";
    EXPECT_EQ(physics.bodyCount(), 1u);
    // A kinematic body moves at its velocity, whatever the gravity.
    ASSERT_TRUE(physics.setLinearVelocity(*rect, {60, 0}));
    engine.rt->run(60);
    EXPECT_NEAR(rect->x(), 160, 0.5);
    EXPECT_NEAR(rect->y(), 100, 0.01);
    // A place that is no number is neither taken by a new body nor passed on to one: the body
    // keeps its own and puts the object back there.
    auto lost = engine.display().newRect(nullptr, std::nanf(""), 100, 20, 20);
    EXPECT_FALSE(physics.addBody(lost, "dynamic", json::object()));
    rect->setX(std::nanf(""));
    engine.rt->step();
    EXPECT_NEAR(rect->x(), 161, 0.5);
    // Sleeping was prevented: a body at rest stays awake.
    auto resting = engine.display().newRect(nullptr, 300, 300, 20, 20);
    physics.setGravity({0, 0});
    ASSERT_TRUE(physics.addBody(resting, "dynamic", json::object()));
    engine.rt->run(120);
    EXPECT_TRUE(physics.isAwake(*resting));
    physics.start(false);  // a running world only changes its rule
    engine.rt->run(60);
    EXPECT_FALSE(physics.isAwake(*resting));
    EXPECT_EQ(physics.bodyCount(), 2u);
}

TEST(Physics, HybridModeDrawsTheBodiesOutlinesOverTheScene) {
    testsupport::Headless engine;
    Physics& physics = engine.rt->physics();
    physics.start(false);
    physics.setGravity({0, 0});
    // A circle body on an object that draws nothing itself: only the outline can show.
    auto ball = engine.display().newRect(nullptr, 200, 200, 60, 60);
    ball->setFillColor({0, 0, 0, 0});
    ASSERT_TRUE(physics.addBody(ball, "dynamic", {{"radius", 30}}));
    auto& content = engine.rt->content();
    auto pixel = [&](float x, float y) {
        engine.display().render();
        float s = content.scale();
        auto px =
            engine.rt->renderer().readPixels(nullptr, static_cast<int>((x - content.screenOriginX()) * s),
                                             static_cast<int>((y - content.screenOriginY()) * s), 1, 1);
        return static_cast<int>(px.rgba[0]) + px.rgba[1] + px.rgba[2];
    };
    EXPECT_EQ(pixel(200, 170), 0) << "normal mode draws the scene alone";
    physics.setDrawMode(std::string("hybrid"));
    EXPECT_GT(pixel(200, 170), 300) << "the outline crosses the circle's top";
    EXPECT_EQ(pixel(200, 190), 0) << "inside the outline, the scene";
    physics.setDrawMode(std::string("debug"));
    EXPECT_GT(pixel(200, 190), 0) << "debug fills the body";
}

}  // namespace
