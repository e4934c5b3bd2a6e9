// Image sheets laid out by options, and sprites playing their sequences on the virtual clock.
#include <gtest/gtest.h>

#include "support/headless.h"

using namespace platform;
using testsupport::Headless;

namespace {

struct StripRgb {
    uint8_t r, g, b;
};
constexpr StripRgb kStripRed{255, 0, 0}, kStripGreen{0, 255, 0}, kStripBlue{0, 0, 255},
    kStripYellow{255, 255, 0};

// A PNG of solid cells: cells[row][column], each cell cw by ch pixels.
void writeCells(const std::filesystem::path& file, int cw, int ch,
                const std::vector<std::vector<StripRgb>>& cells) {
    int rows = static_cast<int>(cells.size()), cols = static_cast<int>(cells[0].size());
    PixelBuffer pb{cw * cols, ch * rows, {}, false};
    pb.rgba.resize(static_cast<size_t>(pb.width) * pb.height * 4);
    for (int y = 0; y < pb.height; ++y)
        for (int x = 0; x < pb.width; ++x) {
            StripRgb c = cells[static_cast<size_t>(y / ch)][static_cast<size_t>(x / cw)];
            uint8_t* p = &pb.rgba[(static_cast<size_t>(y) * pb.width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    ASSERT_TRUE(Display::savePixels(pb, file));
}

// Which of the strip's four colours is drawn at a content point (0: none of them).
int stripColourAt(Headless& h, float x, float y) {
    PixelBuffer pb = h.display().capturePixels(nullptr);
    float s = h.rt->content().scale();
    const uint8_t* p = pb.at(static_cast<int>(x * s), static_cast<int>(y * s));
    StripRgb cs[] = {kStripRed, kStripGreen, kStripBlue, kStripYellow};
    for (int i = 0; i < 4; ++i)
        if (std::abs(p[0] - cs[i].r) < 8 && std::abs(p[1] - cs[i].g) < 8 && std::abs(p[2] - cs[i].b) < 8)
            return i + 1;
    return 0;
}

// A strip of four 16-pixel frames, red, green, blue, yellow, at 480x320 (one pixel a unit).
struct SpriteTest : ::testing::Test {
    std::filesystem::path res = [] {
        auto dir = testsupport::freshDir("sprite");
        writeCells(dir / "strip.png", 16, 16, {{kStripRed, kStripGreen, kStripBlue, kStripYellow}});
        return dir;
    }();
    Headless h{480, 320, res};
    Display& d = h.display();
    std::shared_ptr<ImageSheet> strip =
        d.newImageSheet("strip.png", nlohmann::json{{"width", 16}, {"height", 16}});
    ~SpriteTest() override { std::filesystem::remove_all(res); }

    std::shared_ptr<SpriteObject> sprite(const nlohmann::json& sequences) {
        auto s = d.newSprite(nullptr, strip, sequences);
        if (s) s->setPosition(100, 100);
        return s;
    }
    // The frames shown after each of `n` frames, once play() has had its starting frame.
    std::vector<int> run(SpriteObject& s, int n) {
        std::vector<int> shown;
        for (int i = 0; i < n; ++i) h.rt->step(), shown.push_back(s.frame());
        return shown;
    }
};

TEST_F(SpriteTest, SequencesStepOnTheVirtualClock) {
    struct Case {
        const char* what;
        nlohmann::json seq;
        std::vector<int> frames;
        bool playingAfter;
    };
    using J = nlohmann::json;
    Case cases[] = {
        {"forward, a frame each",
         J{{"name", "a"}, {"start", 1}, {"count", 4}},
         {2, 3, 4, 1, 2, 3, 4, 1},
         true},
        {"listed frames", J{{"name", "a"}, {"frames", {4, 2, 3}}}, {2, 3, 1, 2, 3, 1, 2, 3}, true},
        // 100 ms a frame: six engine frames each.
        {"time", J{{"name", "a"}, {"count", 4}, {"time", 400}}, {1, 1, 1, 1, 1, 2, 2, 2}, true},
        {"bounce",
         J{{"name", "a"}, {"count", 3}, {"loopDirection", "bounce"}},
         {2, 3, 2, 1, 2, 3, 2, 1},
         true},
        {"two passes", J{{"name", "a"}, {"count", 3}, {"loopCount", 2}}, {2, 3, 1, 2, 3, 3, 3, 3}, false},
        {"one bounce",
         J{{"name", "a"}, {"count", 3}, {"loopCount", 1}, {"loopDirection", "bounce"}},
         {2, 3, 2, 1, 1, 1, 1, 1},
         false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = sprite(c.seq);
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->isPlaying());
        s->play();
        h.rt->step();  // the run's time zero
        EXPECT_EQ(s->frame(), 1);
        EXPECT_EQ(run(*s, 8), c.frames);
        EXPECT_EQ(s->isPlaying(), c.playingAfter);
        s->removeSelf();
    }
    // What the sprite draws is the sheet frame of the sequence frame it is on.
    auto s = sprite(J{{"name", "a"}, {"frames", {4, 2, 3}}});
    s->play();
    std::vector<int> drawn;
    for (int i = 0; i < 4; ++i) h.rt->step(), drawn.push_back(stripColourAt(h, 100, 100));
    EXPECT_EQ(drawn, (std::vector<int>{4, 2, 3, 4}));
}

TEST_F(SpriteTest, ListenerHearsThePhasesInOrder) {
    using J = nlohmann::json;
    struct Case {
        J seq;
        std::vector<std::string> phases;
    };
    Case cases[] = {
        {J{{"count", 3}, {"loopCount", 2}}, {"began", "next", "next", "loop", "next", "next", "ended"}},
        {J{{"count", 3}, {"loopCount", 1}, {"loopDirection", "bounce"}},
         {"began", "next", "bounce", "next", "next", "ended"}},
    };
    for (auto& c : cases) {
        auto s = sprite(c.seq);
        std::vector<std::string> heard;
        s->addSpriteListener([&](const SpriteEvent& e) {
            heard.push_back(e.phase);
            EXPECT_EQ(e.target.lock(), s);
        });
        s->play();
        for (int i = 0; i < 12; ++i) h.rt->step();
        EXPECT_EQ(heard, c.phases);
        // Played again after its end, it starts over.
        heard.clear();
        s->play();
        h.rt->step();
        EXPECT_EQ(heard, std::vector<std::string>{"began"});
        EXPECT_EQ(s->frame(), 1);
        s->removeSelf();
    }
}

TEST_F(SpriteTest, PauseResumeAndSetFrame) {
    auto s = sprite(nlohmann::json{{"name", "slow"}, {"count", 4}, {"time", 400}});
    std::vector<std::string> heard;
    s->addSpriteListener([&](const SpriteEvent& e) { heard.push_back(e.phase); });
    s->play();
    for (int i = 0; i < 4; ++i) h.rt->step();  // 3 of the 6 frames of frame 1
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    for (int i = 0; i < 20; ++i) h.rt->step();
    EXPECT_EQ(s->frame(), 1);
    s->play();
    h.rt->step();  // time zero again; the three frames already shown still count
    EXPECT_EQ(run(*s, 4), (std::vector<int>{1, 1, 2, 2}));
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "next"}));  // resuming is no new start

    // setFrame while playing: the chosen frame gets its whole time, then the run goes on.
    s->setFrame(4);
    EXPECT_EQ(s->frame(), 4);
    EXPECT_EQ(run(*s, 7), (std::vector<int>{4, 4, 4, 4, 4, 4, 1}));
    EXPECT_EQ(heard.back(), "loop");
    // Frames outside the sequence are ignored.
    s->setFrame(0);
    s->setFrame(5);
    EXPECT_EQ(s->frame(), 1);

    // Stopped: setFrame shows the frame and nothing moves.
    s->pause();
    s->setFrame(3);
    h.rt->step();
    EXPECT_EQ(stripColourAt(h, 100, 100), 3);
    uint64_t drawn = h.rt->framesDrawn();
    for (int i = 0; i < 10; ++i) h.rt->step();
    EXPECT_EQ(h.rt->framesDrawn(), drawn);  // an idle sprite costs no redraw
    EXPECT_EQ(s->frame(), 3);
}

// Sprites advance after the timers and before "enterFrame": a timer's play() counts from its own
// frame, an enterFrame listener's from the next.
TEST_F(SpriteTest, TheFrameLoopAdvancesSpritesAfterTimers) {
    auto byTimer = sprite(nlohmann::json{{"count", 4}});
    auto byListener = sprite(nlohmann::json{{"count", 4}});
    h.rt->timers().performWithDelay(1, [&](const TimerEvent&) { byTimer->play(); });
    bool once = false;
    h.rt->events().addListener("enterFrame", [&](const Event&) {
        if (!once) once = true, byListener->play();
        return false;
    });
    std::vector<int> timer, listener;
    for (int i = 0; i < 4; ++i) {
        h.rt->step();
        timer.push_back(byTimer->frame()), listener.push_back(byListener->frame());
    }
    EXPECT_EQ(timer, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(listener, (std::vector<int>{1, 1, 2, 3}));
}

TEST_F(SpriteTest, SequencesByNameAndFramesOutsideTheSheet) {
    using J = nlohmann::json;
    auto s = sprite(J::array({J{{"name", "walk"}, {"start", 1}, {"count", 2}},
                              J{{"name", "wave"}, {"frames", {3, 4, 3}}, {"loopDirection", "bounce"}},
                              J{{"name", "beyond"}, {"start", 3}, {"count", 5}}}));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->sequence(), "walk");
    EXPECT_EQ(s->numFrames(), 2);
    s->play();
    h.rt->step(), h.rt->step();
    s->setSequence("wave");  // switches, shows its first frame, stops
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->numFrames(), 3);
    EXPECT_EQ(s->frame(), 1);
    h.rt->step();
    EXPECT_EQ(stripColourAt(h, 100, 100), 3);
    s->setSequence("beyond");  // left out: it reaches past the sheet
    s->setSequence("missing");
    EXPECT_EQ(s->sequence(), "wave");
    EXPECT_FALSE(d.newSprite(nullptr, strip, J{{"name", "x"}, {"start", 4}, {"count", 2}}));
    EXPECT_FALSE(d.newSprite(nullptr, strip, J::array({"not a record", J{{"frames", J::array()}}})));
    EXPECT_FALSE(d.newSprite(nullptr, nullptr, J{{"count", 1}}));
}

TEST_F(SpriteTest, ARemovedSpriteStopsAndIsForgotten) {
    auto group = d.newGroup();
    auto s = d.newSprite(group.get(), strip, nlohmann::json{{"count", 4}});
    int heard = 0;
    s->addSpriteListener([&](const SpriteEvent&) { ++heard; });
    s->play();
    h.rt->step(), h.rt->step();
    EXPECT_EQ(heard, 2);
    size_t before = d.animatedCount();
    group->removeSelf();
    EXPECT_FALSE(s->isPlaying());
    s->play();  // a removed sprite does not start again
    h.rt->step();
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(d.animatedCount(), before - 1);
    // Out of the tree for a while (detached, not removed): it waits, and goes on when back.
    auto t = d.newSprite(nullptr, strip, nlohmann::json{{"count", 4}});
    t->play();
    h.rt->step(), h.rt->step();
    d.stage().detach(t.get());
    for (int i = 0; i < 5; ++i) h.rt->step();
    EXPECT_EQ(t->frame(), 2);
    EXPECT_EQ(d.animatedCount(), 1u);
    d.stage().insert(t);
    h.rt->step();
    EXPECT_GT(t->frame(), 2);
}

TEST(ImageSheets, FrameListsMapTheirRegions) {
    auto res = testsupport::freshDir("sheets");
    // Plain 32x32: red | green over blue | yellow; the @2x file has the same layout at 64x64.
    writeCells(res / "quad.png", 16, 16, {{kStripRed, kStripGreen}, {kStripBlue, kStripYellow}});
    writeCells(res / "hi@2x.png", 32, 32, {{kStripRed, kStripGreen}, {kStripBlue, kStripYellow}});
    using J = nlohmann::json;
    J frames = J::array({J{{"x", 16}, {"y", 0}, {"width", 16}, {"height", 16}},
                         J{{"x", 0}, {"y", 16}, {"width", 32}, {"height", 16}}});
    for (auto [w, file] : {std::pair{480, "quad.png"}, std::pair{960, "hi.png"}}) {
        SCOPED_TRACE(file);
        Headless h(w, w * 2 / 3, res);
        auto sheet = h.display().newImageSheet(file, J{{"frames", frames}});
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->frameCount, 2);
        EXPECT_FLOAT_EQ(sheet->frameWidthOf(1), 32);
        auto second = h.display().newImageFromSheet(nullptr, sheet, 1);  // each frame at its own size
        ASSERT_TRUE(second);
        EXPECT_FLOAT_EQ(second->width(), 32);
        EXPECT_FLOAT_EQ(second->height(), 16);
        second->removeSelf();
        auto green = h.display().newImageFromSheet(nullptr, sheet, 0);
        ASSERT_TRUE(green);
        green->setPosition(50, 50);
        auto wide = h.display().newSprite(nullptr, sheet, J{{"frames", {2}}});
        ASSERT_TRUE(wide);
        wide->setPosition(150, 50);
        EXPECT_FLOAT_EQ(wide->width(), 32);
        EXPECT_FLOAT_EQ(wide->height(), 16);
        EXPECT_EQ(stripColourAt(h, 50, 50), 2);
        EXPECT_EQ(stripColourAt(h, 58.5f, 41.5f), 0);  // beside the frame: nothing of the sheet
        EXPECT_EQ(stripColourAt(h, 142, 50), 3);
        EXPECT_EQ(stripColourAt(h, 158, 50), 4);
    }
    Headless h(480, 320, res);
    Display& d = h.display();
    // The sheet's content size scales its frames: the 32-pixel sheet as 64 units.
    auto big = d.newImageSheet("quad.png",
                               J{{"frames", frames}, {"sheetContentWidth", 64}, {"sheetContentHeight", 64}});
    ASSERT_TRUE(big);
    EXPECT_FLOAT_EQ(big->frameWidthOf(0), 32);
    EXPECT_FLOAT_EQ(big->frameWidthOf(1), 64);
    auto uniform = d.newImageSheet("quad.png", J{{"width", 16}, {"height", 16}, {"numFrames", 3}});
    ASSERT_TRUE(uniform);
    EXPECT_EQ(uniform->frameCount, 3);
    float u0, v0, u1, v1;
    uniform->frameRegion(2, u0, v0, u1, v1);
    EXPECT_FLOAT_EQ(u0, 0);
    EXPECT_FLOAT_EQ(v0, 0.5f);
    // Malformed layouts give no sheet.
    for (const J& bad : {J{{"frames", J::array({J{{"x", 20}, {"y", 0}, {"width", 16}, {"height", 16}}})}},
                         J{{"frames", J::array()}}, J{{"width", 16}, {"height", 16}, {"numFrames", 5}},
                         J{{"width", 0}, {"height", 16}}, J("16x16")})
        EXPECT_FALSE(d.newImageSheet("quad.png", bad)) << bad.dump();
    EXPECT_FALSE(d.newImageSheet("missing.png", J{{"width", 16}, {"height", 16}}));
    std::filesystem::remove_all(res);
}

}  // namespace
