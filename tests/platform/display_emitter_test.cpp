// Particle emitters from effect records: emission over time, motion, drawing, and repeatability.
#include <gtest/gtest.h>

#include "support/headless.h"
#include "support/pixels.h"

using namespace platform;
using testsupport::Headless;
using J = nlohmann::json;

namespace {

// 480x320 content on 480x320 pixels, a white 8-pixel particle image in "fx/".
struct EmitterTest : ::testing::Test {
    std::filesystem::path res = [] {
        auto dir = testsupport::freshDir("emit");
        std::filesystem::create_directories(dir / "fx");
        PixelBuffer pb{8, 8, std::vector<uint8_t>(8 * 8 * 4, 255), false};
        EXPECT_TRUE(Display::savePixels(pb, dir / "fx/dot.png"));
        return dir;
    }();
    Headless h{480, 320, res};
    Display& d = h.display();
    ~EmitterTest() override { std::filesystem::remove_all(res); }

    // 60 a second (maxParticles over particleLifespan): one a frame.
    static J record(J overrides = J::object()) {
        J r{{"textureFileName", "dot.png"},
            {"maxParticles", 60},
            {"particleLifespan", 1},
            {"startParticleSize", 8},
            {"finishParticleSize", 8}};
        r.update(overrides);
        return r;
    }
    std::shared_ptr<EmitterObject> emitter(J overrides = J::object(), float x = 240, float y = 160) {
        auto e = d.newEmitter(nullptr, record(std::move(overrides)), "fx");
        if (e) e->setPosition(x, y);
        return e;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) h.rt->step();
    }
    bool lit(float x, float y) {
        return testsupport::pixelAt(d.capturePixels(nullptr), x, y, h.rt->content().scale()).r > 128;
    }
};

TEST_F(EmitterTest, CountsFollowTheRateTheCapAndTheDuration) {
    struct Case {
        const char* what;
        J overrides;
        int frames, least, peak;  // the count at the end is at least `least`; the most seen is `peak`
        EmitterObject::State state;
    };
    using S = EmitterObject::State;
    Case cases[] = {
        {"one a frame", J::object(), 10, 10, 10, S::Playing},
        {"two a frame", {{"maxParticles", 120}}, 10, 20, 20, S::Playing},
        // Each frame one is born and the one born a second ago dies.
        {"steady: births meet deaths", J::object(), 150, 59, 59, S::Playing},
        // Lives longer than the rate assumes: the cap holds.
        {"capped",
         {{"maxParticles", 30}, {"particleLifespan", 0.5}, {"particleLifespanVariance", 0.5}},
         240,
         20,
         30,
         S::Playing},
        // 60 a second for a quarter of a second.
        {"a quarter second",
         {{"duration", 0.25}, {"particleLifespan", 2}, {"maxParticles", 120}},
         60,
         15,
         15,
         S::Stopped},
        {"no lifespan", {{"particleLifespan", 0}}, 30, 0, 0, S::Playing},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = emitter(c.overrides);
        ASSERT_TRUE(e);
        h.rt->step();  // the emitter's time zero
        EXPECT_EQ(e->particleCount(), 0);
        int peak = 0;
        for (int i = 0; i < c.frames; ++i) h.rt->step(), peak = std::max(peak, e->particleCount());
        EXPECT_GE(e->particleCount(), c.least);
        EXPECT_EQ(peak, c.peak);
        EXPECT_EQ(e->state(), c.state);
        e->removeSelf();
    }
    h.rt->step();
    EXPECT_EQ(d.animatedCount(), 0u);  // removed emitters are forgotten
}

TEST_F(EmitterTest, StopLetsTheLiveOnesFinishAndPauseFreezes) {
    auto e = emitter();
    steps(31);
    EXPECT_EQ(e->particleCount(), 30);
    uint64_t drawn = h.rt->framesDrawn();
    steps(3);
    EXPECT_EQ(h.rt->framesDrawn(), drawn + 3);  // a running emitter is redrawn every frame
    e->stop();
    EXPECT_EQ(e->state(), EmitterObject::State::Stopped);
    int last = e->particleCount();
    EXPECT_EQ(last, 33);
    for (int i = 0; i < 70; ++i) {
        h.rt->step();
        EXPECT_LE(e->particleCount(), last);
        last = e->particleCount();
    }
    EXPECT_EQ(e->particleCount(), 0);
    drawn = h.rt->framesDrawn();
    steps(10);
    EXPECT_EQ(h.rt->framesDrawn(), drawn);  // a spent emitter costs no redraw
    e->start();
    steps(11);
    EXPECT_EQ(e->particleCount(), 11);

    e->pause();
    EXPECT_EQ(e->state(), EmitterObject::State::Paused);
    Rect before = e->contentBounds();
    drawn = h.rt->framesDrawn();
    steps(30);
    EXPECT_EQ(e->particleCount(), 11);
    Rect after = e->contentBounds();
    EXPECT_EQ(before.yMax, after.yMax);
    EXPECT_EQ(h.rt->framesDrawn(), drawn);
    e->start();  // goes on where it was, after a frame to take up the time again
    steps(4);
    EXPECT_EQ(e->particleCount(), 14);
}

TEST_F(EmitterTest, GravityPullsTheWayItPointsInTheEmittersSpace) {
    struct Case {
        double gx, gy, rotation;
        float dx, dy;  // where the stream runs on screen
    };
    // A second at 200 units/s/s, stepped by frames: the oldest particle is 101.7 units out; the
    // bounds reach half a particle's diagonal further.
    const float reach = 101.7f + 5.66f;
    for (Case c :
         {Case{0, 200, 0, 0, 1}, Case{0, -200, 0, 0, -1}, Case{200, 0, 0, 1, 0}, Case{0, 200, 90, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.gx << "," << c.gy << " turned " << c.rotation);
        auto e =
            emitter({{"gravityx", c.gx}, {"gravityy", c.gy}, {"particleLifespan", 2}, {"maxParticles", 120}});
        e->setRotation(static_cast<float>(c.rotation));
        steps(61);
        EXPECT_TRUE(lit(240 + c.dx * 60, 160 + c.dy * 60));
        EXPECT_FALSE(lit(240 - c.dx * 60, 160 - c.dy * 60));
        Rect b = e->contentBounds();
        float far = c.dx > 0   ? b.xMax - 240
                    : c.dx < 0 ? 240 - b.xMin
                    : c.dy > 0 ? b.yMax - 160
                               : 160 - b.yMin;
        EXPECT_NEAR(far, reach, 1);
        e->removeSelf();
    }
}

TEST_F(EmitterTest, RadialEmittersCircleTheirOrigin) {
    auto e = emitter({{"emitterType", 1},
                      {"maxRadius", 50},
                      {"minRadius", 50},
                      {"rotatePerSecond", 90},
                      {"particleLifespan", 2},
                      {"maxParticles", 120}});
    steps(61);  // a second: the oldest has turned a quarter, from angle 0 (right) to 90 (down)
    EXPECT_TRUE(lit(290, 160));
    EXPECT_TRUE(lit(240 + 35.4f, 160 + 35.4f));
    EXPECT_TRUE(lit(240, 209));
    EXPECT_FALSE(lit(240, 160));            // nothing at the centre
    EXPECT_FALSE(lit(240 + 20, 160 + 20));  // nor inside the ring
    EXPECT_FALSE(lit(190, 160));            // not yet round to the left
    steps(60);
    EXPECT_TRUE(lit(191, 160));
    Rect b = e->contentBounds();
    EXPECT_NEAR(b.xMin, 190 - 5.6, 1);
    EXPECT_NEAR(b.xMax, 290 + 5.6, 1);
    EXPECT_NEAR(b.yMax, 210 + 5.6, 1);
    // A radius that shrinks draws the particles in.
    e->removeSelf();
    auto in = emitter({{"emitterType", 1}, {"maxRadius", 100}, {"minRadius", 0}, {"particleLifespan", 1}});
    steps(40);
    // The newest has moved in one frame's worth, the oldest 39 frames' worth, of 100 a second.
    Rect r = in->contentBounds();
    EXPECT_NEAR(r.xMax, 240 + 100 - 100.0 / 60 + 5.66, 0.5);
    EXPECT_NEAR(r.xMin, 240 + 100 - 100.0 * 39 / 60 - 5.66, 0.5);
}

TEST_F(EmitterTest, AllParticlesDrawAsOneBatchInTheRecordsBlend) {
    auto e = emitter({{"maxParticles", 1000},
                      {"particleLifespan", 2},
                      {"speed", 100},
                      {"angleVariance", 180},
                      {"blendFuncSource", 770},
                      {"blendFuncDestination", 1}});
    steps(130);
    EXPECT_GE(e->particleCount(), 950);
    DrawList list;
    d.buildDrawList(d.stage(), list);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].blend, BlendMode::Add);
    EXPECT_EQ(list.batches[0].indexCount, 6u * static_cast<size_t>(e->particleCount()));
    struct Case {
        int src, dst;
        BlendMode mode;
    };
    for (Case c :
         {Case{770, 1, BlendMode::Add}, Case{1, 1, BlendMode::Add}, Case{770, 771, BlendMode::Normal},
          Case{1, 771, BlendMode::Normal}, Case{774, 771, BlendMode::Multiply},
          Case{774, 0, BlendMode::Multiply}, Case{1, 769, BlendMode::Screen}, Case{0, 0, BlendMode::Normal}})
        EXPECT_EQ(EmitterParams::blendFor(c.src, c.dst), c.mode) << c.src << "/" << c.dst;
}

TEST_F(EmitterTest, TheSameSeedGivesTheSameParticles) {
    J spray{{"speed", 120},
            {"speedVariance", 60},
            {"angleVariance", 180},
            {"startParticleSizeVariance", 4},
            {"particleLifespanVariance", 0.5}};
    auto a = emitter(spray), b = emitter(spray), c = emitter(spray);
    a->setSeed(7), b->setSeed(7), c->setSeed(8);
    steps(45);
    Rect ra = a->contentBounds(), rb = b->contentBounds(), rc = c->contentBounds();
    EXPECT_EQ(a->particleCount(), b->particleCount());
    EXPECT_EQ(ra.xMin, rb.xMin);
    EXPECT_EQ(ra.yMax, rb.yMax);
    EXPECT_NE(ra.xMin, rc.xMin);
    // And a fresh engine with the default seed repeats the whole picture.
    auto picture = [&](Headless& hh) {
        auto e = hh.display().newEmitter(nullptr, record(spray), "fx");
        e->setPosition(240, 160);
        for (int i = 0; i < 45; ++i) hh.rt->step();
        return hh.display().capturePixels(nullptr).rgba;
    };
    Headless one(480, 320, res), two(480, 320, res);
    EXPECT_EQ(picture(one), picture(two));
}

TEST_F(EmitterTest, BadRecordsAndMissingTexturesGiveNoEmitter) {
    for (const J& bad : {J::array({1, 2}), J("fire"), J(nullptr), J{{"maxParticles", 10}},
                         J{{"textureFileName", "missing.png"}}, J{{"textureFileName", "../fx/dot.png"}},
                         J{{"textureFileName", "/etc/passwd"}}, J{{"textureFileName", 5}}})
        EXPECT_FALSE(d.newEmitter(nullptr, bad, "fx")) << bad.dump();
    // Everything but the texture may be left out.
    auto plain = d.newEmitter(nullptr, J{{"textureFileName", "dot.png"}}, "fx");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->state(), EmitterObject::State::Playing);
    EXPECT_EQ(plain->params().maxParticles, 100);
    // The folder may be part of the name instead.
    EXPECT_TRUE(d.newEmitter(nullptr, J{{"textureFileName", "fx/dot.png"}}, ""));
    // Absurd sizes are capped rather than reserved.
    auto huge = d.newEmitter(nullptr, J{{"textureFileName", "dot.png"}, {"maxParticles", 1e12}}, "fx");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->params().maxParticles, EmitterParams::kMostParticles);
}

}  // namespace
