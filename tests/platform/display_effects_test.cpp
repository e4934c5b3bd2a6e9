// Masks, shader effects and saved captures, checked on the pixels the engine draws.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/headless.h"
#include "support/pixels.h"

using namespace platform;
using testsupport::Headless;
using testsupport::Rgba;

namespace {

class EffectsTest : public ::testing::Test {
  protected:
    Headless h;
    Display& d = h.display();
    void SetUp() override { d.background = {0, 0, 0, 1}; }
    float scale() { return h.rt->content().scale(); }
    PixelBuffer screen() { return d.capturePixels(nullptr); }
    Rgba at(const PixelBuffer& pb, float cx, float cy) {
        const uint8_t* p = pb.at(static_cast<int>(cx * scale()), static_cast<int>(cy * scale()));
        return {p[0], p[1], p[2], p[3]};
    }
    int red(const PixelBuffer& pb, float cx, float cy) { return at(pb, cx, cy).r; }
    // A mask image in the resource folder: `shown(x, y)` in 0..1 of its width and height.
    void writeMask(const std::string& name, int w, int hgt, const std::function<Rgba(float, float)>& px) {
        PixelBuffer pb{w, hgt, std::vector<uint8_t>(static_cast<size_t>(w) * hgt * 4), false};
        for (int y = 0; y < hgt; ++y)
            for (int x = 0; x < w; ++x) {
                Rgba c = px((x + 0.5f) / w, (y + 0.5f) / hgt);
                uint8_t* p = &pb.rgba[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g);
                p[2] = static_cast<uint8_t>(c.b), p[3] = static_cast<uint8_t>(c.a);
            }
        ASSERT_TRUE(Display::savePixels(pb, h.resources / name));
    }
    // The left half of the mask shows, the right half hides.
    MaskPtr leftHalfMask(Mask::Mode mode = Mask::Mode::Alpha) {
        if (mode == Mask::Mode::Alpha)
            writeMask("masks/left.png", 100, 50, [](float u, float) {
                return u < 0.5f ? Rgba{255, 255, 255, 255} : Rgba{255, 255, 255, 0};
            });
        else
            writeMask("masks/left.png", 100, 50, [](float u, float) {
                return u < 0.5f ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
            });
        return d.newMask("masks/left.png", BaseDir::Resource, mode);
    }
    std::shared_ptr<RectObject> whiteRect(Group* parent, float x, float y, float w, float hgt) {
        auto r = d.newRect(parent, x, y, w, hgt);
        r->setFillColor({1, 1, 1, 1});
        return r;
    }
    // Where along a row the picture falls from bright to dark: the first x (content units, in
    // half-pixel steps) at which red drops below half.
    float edgeAt(const PixelBuffer& pb, float y, float from, float to) {
        for (float x = from; x < to; x += 1 / scale())
            if (red(pb, x, y) < 128) return x;
        return to;
    }
    // Pixels (device) along a row whose red lies strictly between 10% and 90%.
    int rampWidth(const PixelBuffer& pb, float y, float from, float to) {
        int n = 0;
        for (float x = from; x < to; x += 1 / scale()) {
            int v = red(pb, x, y);
            n += v > 25 && v < 230;
        }
        return n;
    }
    static double brightness(const PixelBuffer& pb) {
        double sum = 0;
        for (size_t i = 0; i < pb.rgba.size(); i += 4) sum += pb.rgba[i];
        return sum;
    }
};

TEST_F(EffectsTest, AMaskShowsTheObjectWhereItsImageCoversIt) {
    struct Case {
        Mask::Mode mode;
        const char* what;
    };
    for (Case c : {Case{Mask::Mode::Alpha, "alpha"}, Case{Mask::Mode::Luminance, "luminance"}}) {
        SCOPED_TRACE(c.what);
        auto r = whiteRect(nullptr, 240, 160, 300, 200);
        auto mask = leftHalfMask(c.mode);
        ASSERT_TRUE(mask);
        EXPECT_FLOAT_EQ(mask->width(), 100);  // no @2x file: pixels over a factor of 1
        r->setMask(mask);
        auto pb = screen();
        EXPECT_GT(red(pb, 215, 160), 250);  // the shown half
        EXPECT_LT(red(pb, 265, 160), 5);    // the hidden half
        EXPECT_LT(red(pb, 150, 160), 5);    // outside the mask's image nothing shows
        EXPECT_LT(red(pb, 240, 200), 5);
        r->setMask(nullptr);
        EXPECT_GT(red(screen(), 150, 160), 250);
        r->removeSelf();
    }
}

TEST_F(EffectsTest, TheMaskMovesAndScalesWithItsOwnProperties) {
    auto r = whiteRect(nullptr, 240, 160, 300, 200);
    r->setMask(leftHalfMask());
    r->setProperty("maskX", 60);  // the shown half now spans 250..300; transitions can move it
    double mx = 0;
    EXPECT_TRUE(r->getProperty("maskX", mx));
    EXPECT_EQ(mx, 60);
    auto pb = screen();
    EXPECT_LT(red(pb, 215, 160), 5);
    EXPECT_GT(red(pb, 275, 160), 250);
    r->setMaskX(0);
    r->setMaskXScale(2);
    r->setMaskYScale(2);  // 200 by 100: shown from 140 to 240, rows 110 to 210
    pb = screen();
    EXPECT_GT(red(pb, 150, 160), 250);
    EXPECT_GT(red(pb, 200, 205), 250);
    EXPECT_LT(red(pb, 250, 160), 5);
    // The object's own transform carries the mask along.
    r->setX(300);
    pb = screen();
    EXPECT_GT(red(pb, 210, 160), 250);
    EXPECT_LT(red(pb, 310, 160), 5);
}

TEST_F(EffectsTest, AGroupsChildrenScrollUnderItsFixedMask) {
    writeMask("masks/window.png", 100, 40, [](float, float) { return Rgba{255, 255, 255, 255}; });
    auto credits = d.newGroup();
    credits->setPosition(240, 160);
    credits->setMask(d.newMask("masks/window.png"));
    // A strip: red on top, green below, each 40 high.
    auto strip = d.newGroup(credits.get());
    d.newRect(strip.get(), 0, 0, 100, 40)->setFillColor({1, 0, 0, 1});
    d.newRect(strip.get(), 0, 40, 100, 40)->setFillColor({0, 1, 0, 1});
    auto pb = screen();
    EXPECT_GT(at(pb, 240, 160).r, 250);
    EXPECT_LT(at(pb, 240, 195).g, 5);  // green lies below the window
    strip->setY(-40);                  // scroll up by one line
    pb = screen();
    EXPECT_GT(at(pb, 240, 160).g, 250);
    EXPECT_LT(at(pb, 240, 160).r, 5);
    EXPECT_LT(at(pb, 240, 130).r, 5);  // red moved above the window, out of sight
    EXPECT_GT(at(pb, 285, 175).g, 250);
}

TEST_F(EffectsTest, TouchesWhereTheMaskHidesDoNotHit) {
    auto g = d.newGroup();
    auto r = whiteRect(g.get(), 240, 160, 300, 200);
    int hits = 0;
    r->addTouchListener([&](const TouchEvent&) { return ++hits, true; });
    r->setMask(leftHalfMask());
    EXPECT_EQ(d.hitTest(215, 160, "touch").size(), 1u);
    EXPECT_TRUE(d.hitTest(265, 160, "touch").empty());
    EXPECT_TRUE(d.hitTest(120, 160, "touch").empty());  // outside the mask's image
    // A mask on the group hides its children from touches too.
    r->setMask(nullptr);
    g->setMask(leftHalfMask());
    g->setMaskX(240), g->setMaskY(160);  // a group's origin is the content origin
    EXPECT_EQ(d.hitTest(215, 160, "touch").size(), 1u);
    EXPECT_TRUE(d.hitTest(265, 160, "touch").empty());
    h.rt->input().touch("began", 0, 265, 160);
    h.rt->input().touch("ended", 0, 265, 160);
    h.rt->input().touch("began", 1, 215, 160);
    EXPECT_EQ(hits, 1);
}

TEST_F(EffectsTest, AMasksImageGoesWithItsRemovedObjectAndFollowsTheSuffix) {
    writeMask("masks/m@2x.png", 200, 100, [](float, float) { return Rgba{255, 255, 255, 255}; });
    auto mask = d.newMask("masks/m.png");
    ASSERT_TRUE(mask);
    EXPECT_FLOAT_EQ(mask->width(), 100);  // the @2x file at this scale, at half its pixels
    EXPECT_FLOAT_EQ(mask->height(), 50);
    auto r = whiteRect(nullptr, 240, 160, 50, 50);
    r->setMask(mask);
    r->removeSelf();
    EXPECT_EQ(r->mask(), nullptr);
    EXPECT_EQ(mask.use_count(), 1);
    EXPECT_EQ(d.newMask("masks/none.png"), nullptr);
}

TEST_F(EffectsTest, AMaskedObjectKeepsItsBlendModeAndAlpha) {
    d.newRect(nullptr, 240, 160, 300, 200)->setFillColor({0.5f, 0.2f, 0, 1});
    auto top = d.newRect(nullptr, 240, 160, 300, 200);
    top->setFillColor({0.5f, 0.5f, 0.5f, 1});
    top->setBlendMode(BlendMode::Multiply);
    top->setMask(leftHalfMask());
    auto pb = screen();
    Rgba shown = at(pb, 215, 160), hidden = at(pb, 265, 160);
    EXPECT_NEAR(shown.r, 64, 4);
    EXPECT_NEAR(shown.g, 26, 4);
    EXPECT_NEAR(hidden.r, 128, 4);  // untouched beside it
    top->setBlendMode(BlendMode::Normal);
    top->setAlpha(0.5f);
    EXPECT_NEAR(at(screen(), 215, 160).g, 89, 4);  // half of 0.5 over half of 0.2
}

TEST_F(EffectsTest, ABlurTurnsASharpEdgeIntoARampThatWidensWithSigma) {
    // White left of x = 240, black right of it.
    auto r = whiteRect(nullptr, 120, 160, 240, 320);
    auto pb = screen();
    int sharp = rampWidth(pb, 160, 200, 280);
    EXPECT_LE(sharp, 1);
    int last = sharp;
    for (float sigma : {2.f, 5.f, 10.f}) {
        SCOPED_TRACE(sigma);
        r->setEffect("filter.blurGaussian");
        r->effectParams()["horizontal"] = {{"blurSize", 40}, {"sigma", sigma}};
        r->effectParams()["vertical"] = {{"blurSize", 0}, {"sigma", sigma}};
        pb = screen();
        int ramp = rampWidth(pb, 160, 180, 300);
        // A Gaussian's 10-90% rise is 2.56 sigma.
        EXPECT_NEAR(ramp / scale(), 2.56f * sigma, 1.5f + 0.25f * sigma);
        EXPECT_GT(ramp, last);
        last = ramp;
        EXPECT_GT(red(pb, 100, 160), 252);  // flat areas stay flat
        EXPECT_GT(red(pb, 100, 20), 252);
        EXPECT_LT(red(pb, 400, 160), 3);
        EXPECT_NEAR(edgeAt(pb, 160, 180, 300), 240, 1.5f);  // the edge stays put
    }
    r->clearEffect();
    EXPECT_LE(rampWidth(screen(), 160, 200, 280), 1);
}

TEST_F(EffectsTest, ABlurKeepsTheTotalBrightnessAndSpreadsBeyondTheBounds) {
    auto sq = whiteRect(nullptr, 240, 160, 20, 20);
    double before = brightness(screen());
    sq->setEffect("filter.blurGaussian");
    sq->effectParams()["horizontal"] = {{"blurSize", 10}, {"sigma", 140}};
    sq->effectParams()["vertical"] = {{"blurSize", 10}, {"sigma", 140}};
    auto pb = screen();
    EXPECT_NEAR(brightness(pb) / before, 1.0, 0.03);
    EXPECT_GT(red(pb, 240 + 14, 160), 40);  // beyond the square's edge, within the reach
    EXPECT_LT(red(pb, 240 + 24, 160), 3);   // beyond the reach
    EXPECT_LT(red(pb, 240 + 9, 160), 200);  // the square's own edge is softened
    // Huge values cost and look as the clamp does.
    sq->effectParams()["horizontal"] = {{"blurSize", 256}, {"sigma", 512}};
    auto clamped = screen();
    sq->effectParams()["horizontal"] = {{"blurSize", 1e9}, {"sigma", 1e9}};
    EXPECT_EQ(screen().rgba, clamped.rgba);
}

TEST_F(EffectsTest, ABlurredScreenCaptureStaysOpaqueToTheEdgesAndReusesItsTargets) {
    for (int i = 0; i < 60; ++i)  // vertical stripes, 4 wide
        d.newRect(nullptr, 2 + i * 8.f, 160, 4, 320)->setFillColor({1, 1, 1, 1});
    auto cap = d.captureScreen();
    ASSERT_TRUE(cap);
    cap->setEffect("filter.blurGaussian");
    cap->effectParams()["horizontal"] = {{"blurSize", 10}, {"sigma", 140}};
    cap->effectParams()["vertical"] = {{"blurSize", 10}, {"sigma", 140}};
    auto backdrop = d.captureScreen();  // as the viewers build their backdrops
    cap->removeSelf();
    for (auto& c : d.stage().children())
        if (c != backdrop) c->setVisible(false);
    auto pb = screen();
    for (float x : {20.f, 41.f, 240.f, 450.f}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(red(pb, x, 160), 128, 20);  // the stripes averaged out
        EXPECT_NEAR(red(pb, x, 1), 128, 20);    // at the top edge as much as in the middle
    }
    // At the sides the edge pixels extend outwards: still blurred, and opaque to the last pixel.
    for (float x : {0.f, 479.6f}) {
        SCOPED_TRACE(x);
        EXPECT_GT(red(pb, x, 160), 20);
        EXPECT_LT(red(pb, x, 160), 235);
        EXPECT_EQ(at(pb, x, 0).a, 255);
    }
    // A steady blurred frame reuses its offscreen targets.
    backdrop->setEffect("filter.blurGaussian");
    h.rt->step();
    size_t targets = d.offscreenTargets();
    for (int i = 0; i < 5; ++i) {
        backdrop->setX(backdrop->x() + 0.f);
        DisplayObject::touchRevision();
        h.rt->step();
    }
    EXPECT_EQ(d.offscreenTargets(), targets);
}

TEST_F(EffectsTest, AnImageKeepsItsWayUpThroughItsEffects) {
    // Red above green, as a loaded image's texture holds it (top row first).
    PixelBuffer pb{40, 40, std::vector<uint8_t>(40 * 40 * 4, 255), false};
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            uint8_t* p = &pb.rgba[(static_cast<size_t>(y) * 40 + x) * 4];
            p[0] = y < 20 ? 255 : 0, p[1] = y < 20 ? 0 : 255, p[2] = 0;
        }
    auto img = d.newImageFromTexture(nullptr, h.rt->renderer().createTexture(pb), 100, 100);
    img->setPosition(240, 160);
    for (const char* effect : {"filter.blurGaussian", "filter.wobble"}) {
        SCOPED_TRACE(effect);
        img->setEffect(effect);
        img->effectParams()["horizontal"] = {{"blurSize", 2}, {"sigma", 1}};
        img->effectParams()["vertical"] = {{"blurSize", 2}, {"sigma", 1}};
        img->effectParams()["amplitude"] = 2;
        auto shot = screen();
        EXPECT_GT(at(shot, 240, 125).r, 240);
        EXPECT_GT(at(shot, 240, 195).g, 240);
        img->setMask(leftHalfMask());  // through a mask too
        shot = screen();
        EXPECT_GT(at(shot, 225, 150).r, 240);
        EXPECT_GT(at(shot, 225, 170).g, 240);
        EXPECT_LT(at(shot, 255, 170).g, 5);
        img->setMask(nullptr);
        img->clearEffect();
    }
}

TEST_F(EffectsTest, AnUnknownEffectDrawsPlainly) {
    auto r = whiteRect(nullptr, 240, 160, 100, 100);
    r->setEffect("filter.noSuchThing");
    EXPECT_EQ(r->effect(), "filter.noSuchThing");
    auto pb = screen();
    EXPECT_GT(red(pb, 240, 160), 250);
    EXPECT_GT(red(pb, 289, 160), 250);
    EXPECT_LT(red(pb, 292, 160), 5);
    EXPECT_TRUE(d.effectsSupported());
}

TEST_F(EffectsTest, AWobbleBendsAStraightEdgeUnlessItsAmplitudeIsZero) {
    auto r = whiteRect(nullptr, 200, 160, 160, 200);  // right edge at x = 280
    auto edges = [&] {
        auto pb = screen();
        float lo = 1e9f, hi = -1e9f;
        for (float y = 80; y < 240; y += 4) {
            float e = edgeAt(pb, y, 200, 320);
            lo = std::min(lo, e), hi = std::max(hi, e);
        }
        return hi - lo;
    };
    EXPECT_LT(edges(), 1.f);
    r->setEffect("filter.wobble");
    EXPECT_GT(edges(), 8.f);  // the default amplitude visibly bends it
    r->effectParams()["amplitude"] = 0;
    EXPECT_LT(edges(), 1.f);
}

TEST_F(EffectsTest, ACompositeRunsItsNodesInOrder) {
    nlohmann::json def = {{"category", "filter"},
                          {"name", "blurWobble"},
                          {"language", "glsl"},
                          {"graph",
                           {{"nodes",
                             {{"blur", {{"effect", "filter.blurGaussian"}, {"input1", "paint1"}}},
                              {"wobble", {{"effect", "filter.wobble"}, {"input1", "blur"}}}}},
                            {"output", "wobble"}}}};
    ASSERT_TRUE(d.defineEffect(def));
    auto r = whiteRect(nullptr, 240, 160, 120, 80);
    r->setEffect("filter.blurWobble");
    auto composite = screen();
    // The same by hand: a blurred group inside a wobbling one.
    r->removeSelf();
    auto outer = d.newGroup();
    auto inner = d.newGroup(outer.get());
    whiteRect(inner.get(), 240, 160, 120, 80);
    inner->setEffect("filter.blurGaussian");
    outer->setEffect("filter.wobble");
    auto byHand = screen();
    double diff = 0;
    int worst = 0, n = 0;
    for (float y = 100; y < 220; y += 1)
        for (float x = 160; x < 320; x += 1) {
            int dv = std::abs(red(composite, x, y) - red(byHand, x, y));
            diff += dv, worst = std::max(worst, dv), ++n;
        }
    EXPECT_LT(diff / n, 3.0);
    EXPECT_LT(worst, 60);
    // And it differs from the blur alone: the wobble did something.
    outer->clearEffect();
    auto blurOnly = screen();
    double apart = 0;
    for (float y = 100; y < 220; y += 1)
        for (float x = 160; x < 320; x += 1) apart += std::abs(red(composite, x, y) - red(blurOnly, x, y));
    EXPECT_GT(apart / n, 5.0);
}

TEST_F(EffectsTest, ABadDefinitionIsRefused) {
    auto node = [](const char* effect, const char* input) {
        return nlohmann::json{{"effect", effect}, {"input1", input}};
    };
    auto def = [](nlohmann::json nodes, const char* output) {
        return nlohmann::json{{"category", "filter"},
                              {"name", "bad"},
                              {"language", "glsl"},
                              {"graph", {{"nodes", nodes}, {"output", output}}}};
    };
    std::vector<std::pair<const char*, nlohmann::json>> cases = {
        {"not a record", nlohmann::json::array()},
        {"no graph", {{"category", "filter"}, {"name", "bad"}}},
        {"wrong category", {{"category", "generator"}, {"name", "bad"}, {"graph", {}}}},
        {"no name",
         {{"category", "filter"}, {"graph", {{"nodes", {{"a", node("filter.wobble", "paint1")}}}}}}},
        {"output names no node", def({{"a", node("filter.wobble", "paint1")}}, "b")},
        {"an unknown filter", def({{"a", node("filter.sparkle", "paint1")}}, "a")},
        {"an input that is nowhere", def({{"a", node("filter.wobble", "elsewhere")}}, "a")},
        {"the output is the paint itself", def({{"a", node("filter.wobble", "paint1")}}, "paint1")},
        {"a loop", def({{"a", node("filter.wobble", "b")}, {"b", node("filter.wobble", "a")}}, "a")},
        {"a built-in's name",
         {{"category", "filter"},
          {"name", "wobble"},
          {"graph", {{"nodes", {{"a", node("filter.wobble", "paint1")}}}, {"output", "a"}}}}},
    };
    for (auto& [what, json] : cases) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(d.defineEffect(json));
    }
    auto r = whiteRect(nullptr, 240, 160, 100, 100);
    r->setEffect("filter.bad");
    EXPECT_GT(red(screen(), 289, 160), 250);  // nothing registered: drawn plainly
}

TEST_F(EffectsTest, ACaptureOfAMaskedOrFilteredObjectIsWhatTheScreenShows) {
    auto r = whiteRect(nullptr, 240, 160, 300, 200);
    r->setMask(leftHalfMask());
    auto img = d.capture(*r);
    ASSERT_TRUE(img);
    EXPECT_NEAR(img->width(), 100, 0.6f);  // the mask's image bounds what shows
    EXPECT_NEAR(img->height(), 50, 0.6f);
    r->setVisible(false);
    auto pb = screen();
    EXPECT_GT(red(pb, 215, 160), 250);
    EXPECT_LT(red(pb, 265, 160), 5);
    img->removeSelf();

    auto sq = whiteRect(nullptr, 100, 100, 20, 20);
    sq->setEffect("filter.blurGaussian");
    auto blurred = d.capture(*sq);
    ASSERT_TRUE(blurred);
    EXPECT_GT(blurred->width(), 25);  // the blur's reach is part of it
    sq->setVisible(false);
    blurred->setPosition(300, 100);
    EXPECT_GT(red(screen(), 300 + 12, 100), 20);
}

TEST_F(EffectsTest, SavedCapturesHonourQualityAndLeaveNothingBehind) {
    // Noise compresses badly, so quality shows in the size.
    auto g = d.newGroup();
    for (int i = 0; i < 200; ++i) {
        auto r = d.newRect(g.get(), static_cast<float>((i * 73) % 480), static_cast<float>((i * 151) % 320),
                           17, 9);
        r->setFillColor({(i % 7) / 7.f, (i % 5) / 5.f, (i % 3) / 3.f, 1});
    }
    ASSERT_TRUE(d.saveCapture(nullptr, "shots/low.jpg", BaseDir::Documents, 0.1));
    ASSERT_TRUE(d.saveCapture(nullptr, "shots/high.jpeg", BaseDir::Documents, 0.95));
    // The temporary folder is shared: a name of this run's own.
    std::string temp = "effects-test-" + h.documents.filename().string() + ".png";
    ASSERT_TRUE(d.saveCapture(g.get(), temp, BaseDir::Temporary));
    ASSERT_TRUE(d.saveCapture(nullptr, "shots/clamped.jpg", BaseDir::Documents, 7.0));
    auto size = [&](const char* f) { return std::filesystem::file_size(h.documents / "shots" / f); };
    EXPECT_LT(size("low.jpg") * 2, size("high.jpeg"));
    EXPECT_GE(size("clamped.jpg"), size("high.jpeg"));  // above 1 counts as 1
    for (const char* f : {"shots/low.jpg", "shots/high.jpeg"}) {
        auto img = d.newImage(nullptr, f, BaseDir::Documents);
        ASSERT_TRUE(img) << f;
        EXPECT_FLOAT_EQ(img->width(), 480 * scale());
    }
    EXPECT_TRUE(d.newImage(nullptr, temp, BaseDir::Temporary));
    std::error_code ec;
    std::filesystem::remove(h.rt->files().root(BaseDir::Temporary) / temp, ec);
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(h.documents / "shots"))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"clamped.jpg", "high.jpeg", "low.jpg"}));

    // Unwritable places answer false and leave nothing.
    testsupport::writeText(h.documents / "blocker", "a file where a folder should be");
    EXPECT_FALSE(d.saveCapture(nullptr, "blocker/x.jpg", BaseDir::Documents, 0.5));
    std::filesystem::create_directories(h.documents / "dir.jpg");
    EXPECT_FALSE(d.saveCapture(nullptr, "dir.jpg", BaseDir::Documents, 0.5));
    EXPECT_FALSE(d.saveCapture(nullptr, "../escape.jpg", BaseDir::Documents, 0.5));
    EXPECT_FALSE(d.saveCapture(nullptr, "shots/res.png", BaseDir::Resource));
    names.clear();
    for (auto& e : std::filesystem::directory_iterator(h.documents))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"blocker", "dir.jpg", "shots"}));
}

}  // namespace
