// Pixel checks on captured frames, and the display tree's ownership rules.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/headless.h"
#include "support/pixels.h"

using namespace platform;
using testsupport::expectNear;
using testsupport::Headless;
using testsupport::pixelAt;
using testsupport::Rgba;

namespace {

class RenderTest : public ::testing::Test {
  protected:
    Headless h;
    Display& d = h.display();
    float scale() { return h.rt->content().scale(); }
    PixelBuffer screen() { return d.capturePixels(nullptr); }
};

TEST_F(RenderTest, ShapesFillTheirArea) {
    d.background = {0, 0, 0, 1};
    d.newRect(nullptr, 100, 100, 40, 40)->setFillColor({1, 0, 0, 1});
    d.newCircle(nullptr, 300, 100, 30)->setFillColor({0, 1, 0, 1});
    d.newRoundedRect(nullptr, 100, 250, 80, 40, 20)->setFillColor({0, 0, 1, 1});
    d.newPolygon(nullptr, 300, 250, {{0, -30}, {30, 30}, {-30, 30}})->setFillColor({1, 1, 0, 1});
    auto pb = screen();
    expectNear(pixelAt(pb, 100, 100, scale()), {255, 0, 0, 255});
    expectNear(pixelAt(pb, 121, 100, scale()), {0, 0, 0, 255});  // just outside the rect
    expectNear(pixelAt(pb, 300, 100, scale()), {0, 255, 0, 255});
    expectNear(pixelAt(pb, 300 + 22, 100 + 22, scale()), {0, 0, 0, 255});  // outside the circle's edge
    expectNear(pixelAt(pb, 100, 250, scale()), {0, 0, 255, 255});
    expectNear(pixelAt(pb, 61.5f, 231.5f, scale()), {0, 0, 0, 255});  // rounded-off corner
    expectNear(pixelAt(pb, 300, 260, scale()), {255, 255, 0, 255});
    expectNear(pixelAt(pb, 275, 235, scale()), {0, 0, 0, 255});  // beside the triangle's slope
}

TEST_F(RenderTest, GradientStrokeAndLine) {
    auto r = d.newRect(nullptr, 240, 160, 200, 100);
    r->setFill(Paint::gradient({1, 0, 0, 1}, {0, 0, 1, 1}, "down"));
    r->setStroke({1, 1, 1, 1}, 4);
    auto pb = screen();
    Rgba top = pixelAt(pb, 240, 115, scale()), bottom = pixelAt(pb, 240, 205, scale());
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.b, 55);
    EXPECT_GT(bottom.b, 200);
    EXPECT_LT(bottom.r, 55);
    expectNear(pixelAt(pb, 240, 110.5f, scale()), {255, 255, 255, 255});  // the stroke on the edge
    d.newLine(nullptr, {{10, 300}, {100, 300}}, 6)->setColor({0, 1, 0, 1});
    pb = screen();
    expectNear(pixelAt(pb, 50, 300, scale()), {0, 255, 0, 255});
    expectNear(pixelAt(pb, 50, 306, scale()), {0, 0, 0, 255});
}

TEST_F(RenderTest, AlphaBlendsAndHiddenObjectsDoNotDraw) {
    d.background = {0, 0, 0, 1};
    d.newRect(nullptr, 100, 100, 50, 50)->setFillColor({1, 1, 1, 1});
    auto over = d.newRect(nullptr, 100, 100, 50, 50);
    over->setFillColor({1, 0, 0, 1});
    over->setAlpha(0.5f);
    auto hidden = d.newRect(nullptr, 300, 100, 50, 50);
    hidden->setFillColor({0, 1, 0, 1});
    hidden->setVisible(false);
    auto group = d.newGroup();
    group->setAlpha(0.5f);
    d.newRect(group.get(), 300, 250, 50, 50)->setFillColor({0, 0, 1, 1});
    auto pb = screen();
    expectNear(pixelAt(pb, 100, 100, scale()), {255, 128, 128, 255});
    expectNear(pixelAt(pb, 300, 100, scale()), {0, 0, 0, 255});
    expectNear(pixelAt(pb, 300, 250, scale()), {0, 0, 128, 255});  // group alpha reaches children
}

TEST_F(RenderTest, BlendModesMeetWhatIsBelow) {
    d.background = {0, 0, 0, 1};
    struct Case {
        BlendMode mode;
        Rgba want;
    };
    // Each case lays a grey square (0.5) over a half-red one (0.5, 0.2, 0).
    const Case cases[] = {{BlendMode::Normal, {128, 128, 128, 255}},
                          {BlendMode::Add, {255, 179, 128, 255}},
                          {BlendMode::Multiply, {64, 26, 0, 255}},
                          {BlendMode::Screen, {191, 153, 128, 255}}};
    float x = 60;
    for (const Case& c : cases) {
        d.newRect(nullptr, x, 100, 40, 40)->setFillColor({0.5f, 0.2f, 0, 1});
        auto top = d.newRect(nullptr, x, 100, 40, 40);
        top->setFillColor({0.5f, 0.5f, 0.5f, 1});
        top->setBlendMode(c.mode);
        x += 80;
    }
    auto pb = screen();
    x = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        expectNear(pixelAt(pb, x, 100, scale()), c.want, 4);
        x += 80;
    }
}

TEST_F(RenderTest, TheNativeLayerDrawsAboveTheStageAndIsHitFirst) {
    auto onStage = d.newRect(nullptr, 100, 100, 40, 40);
    onStage->setFillColor({1, 0, 0, 1});
    auto widget = d.newRect(&d.nativeLayer(), 100, 100, 40, 40);
    widget->setFillColor({0, 0, 1, 1});
    d.stage().toFront(onStage.get());  // raising on the stage cannot cover the native layer
    std::vector<std::string> order;
    onStage->addTouchListener([&](const TouchEvent&) { return order.push_back("stage"), false; });
    widget->addTouchListener([&](const TouchEvent&) { return order.push_back("native"), false; });
    h.rt->input().touch("began", 0, 100, 100);
    EXPECT_EQ(order, (std::vector<std::string>{"native", "stage"}));
    d.render();
    float s = scale();
    auto px =
        h.rt->renderer().readPixels(nullptr, static_cast<int>(100 * s), static_cast<int>(100 * s), 1, 1);
    expectNear({px.rgba[0], px.rgba[1], px.rgba[2], px.rgba[3]}, {0, 0, 255, 255});
    // Captures are of the game's picture: the widget is not in them.
    expectNear(pixelAt(screen(), 100, 100, s), {255, 0, 0, 255});
}

TEST_F(RenderTest, ZOrderFollowsInsertToFrontAndToBack) {
    auto g = d.newGroup();
    auto red = d.newRect(g.get(), 100, 100, 50, 50);
    red->setFillColor({1, 0, 0, 1});
    auto green = d.newRect(g.get(), 100, 100, 50, 50);
    green->setFillColor({0, 1, 0, 1});
    expectNear(pixelAt(screen(), 100, 100, scale()), {0, 255, 0, 255});
    g->toFront(red.get());
    expectNear(pixelAt(screen(), 100, 100, scale()), {255, 0, 0, 255});
    g->toBack(red.get());
    expectNear(pixelAt(screen(), 100, 100, scale()), {0, 255, 0, 255});
    auto blue = std::make_shared<RectObject>(50, 50);
    blue->setPosition(100, 100);
    blue->setFillColor({0, 0, 1, 1});
    g->insert(1, blue);  // between red (0) and green (2)
    EXPECT_EQ(g->indexOf(blue.get()), 1);
    expectNear(pixelAt(screen(), 100, 100, scale()), {0, 255, 0, 255});
    // Moving to another parent takes the object out of the first.
    auto other = d.newGroup();
    other->insert(green);
    EXPECT_EQ(g->indexOf(green.get()), -1);
    EXPECT_EQ(green->parent(), other.get());
}

TEST_F(RenderTest, TextDrawsInItsColourAndWraps) {
    TextOptions o;
    o.text = "MMMM";
    o.fontSize = 30;
    o.color = {1, 0, 0, 1};
    auto t = d.newText(nullptr, o);
    ASSERT_TRUE(t);
    t->setPosition(240, 160);
    auto pb = screen();
    Rect b = t->contentBounds();
    int red = 0;
    for (float x = b.xMin; x < b.xMax; x += 0.5f)
        for (float y = b.yMin; y < b.yMax; y += 0.5f) {
            Rgba p = pixelAt(pb, x, y, scale());
            if (p.r > 200 && p.g < 50) ++red;
        }
    EXPECT_GT(red, 50);
    float oneLine = t->height();
    t->setWrapWidth(40);
    EXPECT_GT(t->height(), oneLine * 1.8f);  // four wide letters no longer fit one 40-unit line
    EXPECT_NEAR(t->width(), 40, 1);
    // A missing font gives no object.
    o.font = "fonts/nothing-here.ttf";
    EXPECT_EQ(d.newText(nullptr, o), nullptr);
}

// A text with a height is a box of that size: its lines start at the top, and those that pass the
// bottom are not drawn.
TEST_F(RenderTest, TextWithAHeightIsABoxOfThatSize) {
    TextOptions o;
    o.text = "MMMM";
    o.fontSize = 30;
    o.width = 40;
    o.color = {1, 0, 0, 1};
    // Which rows of an area show red, from its top.
    auto redRows = [&](const Rect& area) {
        auto pb = screen();
        std::vector<bool> rows;
        for (float y = area.yMin + 0.5f; y < area.yMax; y += 1) {
            bool red = false;
            for (float x = area.xMin; x < area.xMax && !red; x += 0.5f) {
                Rgba p = pixelAt(pb, x, y, scale());
                red = p.r > 200 && p.g < 50;
            }
            rows.push_back(red);
        }
        return rows;
    };
    auto any = [](const std::vector<bool>& rows) { return std::count(rows.begin(), rows.end(), true); };
    auto place = [&](TextOptions options) {
        auto t = d.newText(nullptr, options);
        t->setAnchor(0, 0);
        t->setPosition(100, 20);
        return t;
    };

    auto lines = place(o);
    ASSERT_TRUE(lines);
    const float linesHeight = lines->height();
    ASSERT_LT(linesHeight * 1.5f + 20, 320) << "the boxes must fit the screen";
    const auto natural = redRows({100, 20, 140, 20 + linesHeight});
    ASSERT_GT(any(natural), 0);
    lines->removeSelf();

    o.height = linesHeight / 2;  // cuts the lower lines off, and leaves the upper ones as they were
    auto cut = place(o);
    EXPECT_FLOAT_EQ(cut->height(), linesHeight / 2);
    EXPECT_FLOAT_EQ(cut->contentBounds().height(), linesHeight / 2);
    auto top = redRows({100, 20, 140, 20 + linesHeight / 2 - 2});
    EXPECT_EQ(top, std::vector<bool>(natural.begin(), natural.begin() + top.size()));
    EXPECT_EQ(any(redRows({100, 20 + linesHeight / 2 + 1, 140, 20 + linesHeight})), 0);
    cut->removeSelf();

    o.height = linesHeight * 1.5f;  // room to spare: the lines stay at the top, at their size
    auto tall = place(o);
    EXPECT_FLOAT_EQ(tall->height(), linesHeight * 1.5f);
    top = redRows({100, 20, 140, 20 + linesHeight - 2});
    EXPECT_EQ(top, std::vector<bool>(natural.begin(), natural.begin() + top.size()));
    EXPECT_EQ(any(redRows({100, 20 + linesHeight + 1, 140, 20 + linesHeight * 1.5f})), 0);
}

TEST_F(RenderTest, CaptureOfAnObjectCoversItsBounds) {
    auto g = d.newGroup();
    d.newRect(g.get(), 100, 100, 40, 20)->setFillColor({1, 0, 0, 1});
    d.newRect(g.get(), 130, 100, 20, 20)->setFillColor({0, 0, 1, 1});
    d.newRect(nullptr, 300, 300, 10, 10)->setFillColor({0, 1, 0, 1});  // not part of it
    Rect b = g->contentBounds();
    EXPECT_FLOAT_EQ(b.xMin, 80);
    EXPECT_FLOAT_EQ(b.xMax, 140);
    auto img = d.capture(*g);
    ASSERT_TRUE(img);
    EXPECT_FLOAT_EQ(img->width(), 60);
    EXPECT_FLOAT_EQ(img->height(), 20);
    EXPECT_FLOAT_EQ(img->x(), 110);
    EXPECT_FLOAT_EQ(img->y(), 100);
    // Hide the original: the capture alone must show the same picture.
    g->setVisible(false);
    auto pb = screen();
    expectNear(pixelAt(pb, 90, 100, scale()), {255, 0, 0, 255});
    expectNear(pixelAt(pb, 132, 100, scale()), {0, 0, 255, 255});
}

TEST_F(RenderTest, CaptureToFileWritesPngAndJpeg) {
    d.newRect(nullptr, 240, 160, 480, 320)->setFillColor({0, 0, 1, 1});
    EXPECT_TRUE(d.captureToFile(nullptr, "shots/screen.png", BaseDir::Documents));
    EXPECT_TRUE(d.captureToFile(nullptr, "shots/screen.jpg", BaseDir::Documents));
    EXPECT_FALSE(d.captureToFile(nullptr, "../outside.png", BaseDir::Documents));
    auto png = d.newImage(nullptr, "shots/screen.png", BaseDir::Documents);
    ASSERT_TRUE(png);
    EXPECT_FLOAT_EQ(png->width(), 480 * scale());  // pixels at scale 2 read back at suffix 1
    EXPECT_TRUE(std::filesystem::file_size(h.documents / "shots/screen.jpg") > 0);
    // Nothing but the two pictures is left in the folder: no temporary of either write.
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(h.documents / "shots"))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"screen.jpg", "screen.png"}));
}

TEST_F(RenderTest, RemovedObjectsAreGoneForGood) {
    auto g = d.newGroup();
    auto r = d.newRect(g.get(), 100, 100, 40, 40);
    r->setFillColor({1, 0, 0, 1});
    int touched = 0;
    r->addTouchListener([&](const TouchEvent&) { return ++touched, true; });
    Handle<RectObject> handle(r);
    Handle<Group> gh(g);
    g->removeSelf();
    EXPECT_FALSE(handle.exists());  // removing the parent removes the child
    EXPECT_FALSE(gh.exists());
    EXPECT_TRUE(r->removed());
    g->insert(r);  // a removed object cannot come back
    EXPECT_EQ(g->numChildren(), 0u);
    h.rt->input().touch("began", 0, 100, 100);
    EXPECT_EQ(touched, 0);
    expectNear(pixelAt(screen(), 100, 100, scale()), {0, 0, 0, 255});
    g.reset(), r.reset();
    EXPECT_FALSE(handle.exists());
}

TEST_F(RenderTest, ContentCoordinatesThroughNestedTransforms) {
    auto g = d.newGroup();
    g->setPosition(100, 50);
    g->setScale(2, 2);
    g->setRotation(90);
    auto r = d.newRect(g.get(), 10, 0, 4, 4);
    Point p = r->localToContent(0, 0);
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(p.y, 70, 1e-3);  // rotated 90: +x becomes +y, doubled
    Point back = r->contentToLocal(100, 70);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
    Rect b = r->contentBounds();
    EXPECT_NEAR(b.width(), 8, 1e-3);
}

TEST_F(RenderTest, IdleFramesAreNotRedrawn) {
    auto r = d.newRect(nullptr, 100, 100, 10, 10);
    h.rt->step();
    h.rt->step();
    uint64_t drawn = h.rt->framesDrawn();
    for (int i = 0; i < 30; ++i) h.rt->step();
    EXPECT_EQ(h.rt->framesDrawn(), drawn);
    r->setX(120);
    h.rt->step();
    EXPECT_EQ(h.rt->framesDrawn(), drawn + 1);
}

// A runtime that draws one frame in four: a picture that changes every frame is drawn on every
// fourth, and a change on a frame in between is drawn on the next fourth, not lost.
TEST(RenderCadence, OneFrameInFourIsDrawnAndAChangeBetweenWaitsForIt) {
    const auto dir = testsupport::freshDir("cadence");
    RuntimeOptions o;
    o.headless = true;
    o.width = 480, o.height = 320;
    o.resources = dir, o.documents = dir / "docs";
    o.drawEvery = 4;
    auto rt = Runtime::create(o);
    ASSERT_TRUE(rt);
    auto r = rt->display().newRect(nullptr, 100, 100, 10, 10);
    for (int i = 0; i < 8; ++i) rt->step();  // past the window's first events, at a fourth frame
    ASSERT_EQ(rt->clock().frame() % 4, 0u);
    uint64_t drawn = rt->framesDrawn();
    for (int i = 1; i <= 12; ++i) {
        r->setX(100.f + static_cast<float>(i));
        rt->step();
    }
    EXPECT_EQ(rt->framesDrawn(), drawn + 3);
    for (int i = 0; i < 4; ++i) rt->step();  // idle: nothing more to draw
    EXPECT_EQ(rt->framesDrawn(), drawn + 3);
    rt->step();  // a frame past a fourth: the change waits
    r->setX(50);
    rt->step();
    EXPECT_EQ(rt->framesDrawn(), drawn + 3);
    for (int i = 0; i < 2; ++i) rt->step();
    EXPECT_EQ(rt->framesDrawn(), drawn + 4);
    rt.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

// The headless surface's swap does nothing; a driver that was never told to flush kept every drawn
// frame's commands until the engine went, and a long scripted run grew by tens of kilobytes a frame.
// Address-sanitized builds hold freed memory back on purpose, so the figure means nothing there.
#if !defined(__SANITIZE_ADDRESS__)
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST(RenderMemory, DrawnFramesDoNotAccumulate) {
    Headless h;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            TextOptions t;
            t.text = "Line number " + std::to_string(i);
            t.fontSize = 20;
            auto text = h.display().newText(nullptr, t);
            h.rt->step();
            text->removeSelf();
        }
    };
    frames(100);  // the driver's and the font cache's own warm-up
    const long before = residentKb();
    frames(300);
    EXPECT_LT(residentKb() - before, 16 * 1024) << "KB kept by 300 drawn frames";
}
#endif
