// Physics bodies from layout records, and one shader effect over a whole layout.
#include <gtest/gtest.h>

#include "adventure/elements/element.h"
#include "elem_support.h"

namespace {

using elemtest::Fixture;
using nlohmann::json;

json crate(const std::string& name, json physics, json extra = json::object()) {
    json visual = {{"type", "shape"}, {"width", 20}, {"height", 20}, {"y", -100}};
    visual.update(extra);
    json record = {{"name", name}, {"visual", visual}};
    if (!physics.is_null()) record["physics"] = physics;
    return record;
}

TEST(ElementPhysics, NothingHappensWithoutPhysicsRunning) {
    Fixture f;
    auto layout = f.layout(json::array({crate("a", {{"bodyType", "dynamic"}})}));
    auto a = layout->getElement("a");
    ASSERT_TRUE(a->getVisual());
    a->applyPhysics("dynamic", {{"density", 2}});
    f.rt().run(30);
    EXPECT_EQ(f.rt().physics().bodyCount(), 0u);
    EXPECT_FLOAT_EQ(a->getVisual()->y(), f.cy() - 100) << "nothing pulls it down";
}

TEST(ElementPhysics, TheRecordsBodyTypeGivesABodyWhereTheElementIsPlaced) {
    Fixture f;
    f.rt().physics().start(false);
    auto layout = f.layout(json::array({
        crate("falls", {{"bodyType", "dynamic"}, {"options", {{"bounce", 0}}}}, {{"x", 30}}),
        crate("floor", {{"bodyType", "static"}}, {{"y", 100}, {"width", 400}}),
        crate("untyped", {{"options", {{"density", 1}}}}),
        crate("plain", nullptr),
        // No display object: a picture that is not there.
        {{"name", "ghost"},
         {"visual", {{"type", "image"}, {"path", "none.png"}}},
         {"physics", {{"bodyType", "dynamic"}}}},
    }));
    auto& physics = f.rt().physics();
    EXPECT_EQ(physics.bodyCount(), 2u);
    auto falls = layout->getElement("falls")->getVisual();
    EXPECT_TRUE(physics.hasBody(*falls));
    EXPECT_TRUE(physics.hasBody(*layout->getElement("floor")->getVisual()));
    EXPECT_FALSE(physics.hasBody(*layout->getElement("untyped")->getVisual()));
    EXPECT_FALSE(layout->getElement("ghost")->getVisual());
    // The body was made before the record's position was set, and starts from that position.
    f.rt().step();
    EXPECT_NEAR(falls->x(), f.cx() + 30, 0.01);
    EXPECT_GT(falls->y(), f.cy() - 100);
    EXPECT_LT(falls->y(), f.cy() - 99);
    // It lands on the floor: the floor's top less half the crate.
    f.rt().run(150);
    EXPECT_NEAR(falls->y(), f.cy() + 100 - 10 - 10, 1);
    // The bodies go with the layout.
    layout->destroy();
    f.rt().step();
    EXPECT_EQ(physics.bodyCount(), 0u);
}

TEST(LayoutEffects, OneEffectGoesOnEveryImageElementWithItsParameters) {
    Fixture f;
    f.picture("pic.png", 8, 8);
    auto picture = [](const std::string& name) {
        return json{{"name", name}, {"visual", {{"type", "image"}, {"path", "pic.png"}}}};
    };
    auto layout = f.layout(json::array({picture("p1"), crate("s", nullptr), picture("p2")}));
    layout->applyEffect("filter.wobble", {{"amplitude", 3}});
    for (const char* name : {"p1", "p2"}) {
        const auto& visual = layout->getElement(name)->getVisual();
        ASSERT_TRUE(visual) << name;
        EXPECT_EQ(visual->effect(), "filter.wobble") << name;
        EXPECT_EQ(visual->effectParams().value("amplitude", 0), 3) << name;
    }
    EXPECT_FALSE(layout->getElement("s")->getVisual()->hasEffect());
    // An empty name takes the effect off again.
    layout->applyEffect("");
    EXPECT_FALSE(layout->getElement("p1")->getVisual()->hasEffect());
}

}  // namespace
