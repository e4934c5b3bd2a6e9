// Hit testing, touch delivery and focus, taps, the content area and image suffix choice.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

#include "support/headless.h"

using namespace platform;
using testsupport::Headless;

namespace {

// One row of the hit-test table: the object's settings and whether a touch on it should land. The
// rows pin the rule that a hidden or fully transparent object misses touches unless it is marked
// hit-testable, which overrides both. An alpha of 0.01 still counts as visible.
struct HitCase {
    const char* what;
    float alpha;
    bool visible;
    bool hitTestable;
    bool hit;
};

class HitRules : public ::testing::TestWithParam<HitCase> {};

// The rectangle is centred on its position, so 40 by 40 at (100, 100) covers 80 to 120 on both
// axes. The touch at (110, 90) is inside, while (150, 100) lies 30 from the centre, past the half
// width of 20.
TEST_P(HitRules, Table) {
    Headless h;
    const HitCase& c = GetParam();
    auto r = h.display().newRect(nullptr, 100, 100, 40, 40);
    r->setAlpha(c.alpha);
    r->setVisible(c.visible);
    r->setHitTestable(c.hitTestable);
    int got = 0;
    // The comma expression counts the call and then returns true, which claims the touch. It runs
    // for whatever phase arrives, so the count is checked after "began" and before "ended" is
    // sent.
    r->addTouchListener([&](const TouchEvent&) { return ++got, true; });
    h.rt->input().touch("began", 0, 110, 90);
    EXPECT_EQ(got == 1, c.hit) << c.what;
    h.rt->input().touch("ended", 0, 110, 90);
    // Start again from zero, so that calls made for the first touch cannot be mistaken for a hit
    // by the second.
    got = 0;
    h.rt->input().touch("began", 1, 150, 100);  // outside
    EXPECT_EQ(got, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Display, HitRules,
                         ::testing::Values(HitCase{"opaque", 1, true, false, true},
                                           HitCase{"alpha 0.01", 0.01f, true, false, true},
                                           HitCase{"alpha 0", 0, true, false, false},
                                           HitCase{"hidden", 1, false, false, false},
                                           HitCase{"hidden but hit-testable", 1, false, true, true},
                                           HitCase{"alpha 0 but hit-testable", 0, true, true, true}),
                         [](const ::testing::TestParamInfo<HitCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must differ within the suite. Dropping the rest
                             // turns "alpha 0.01" into "alpha001" and "alpha 0" into "alpha0", so
                             // a new row needs a text that stays unique once stripped.
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

TEST(Touch, TopmostFirstAndFallsThroughWhenNotConsumed) {
    Headless h;
    auto& d = h.display();
    std::vector<std::string> order;
    auto bottom = d.newRect(nullptr, 100, 100, 40, 40);
    // Both rectangles cover the same spot, and the one created later counts as topmost, so it is
    // asked first.
    auto top = d.newRect(nullptr, 100, 100, 40, 40);
    bottom->addTouchListener([&](const TouchEvent&) { return order.push_back("bottom"), true; });
    bool topTakes = false;
    // topTakes is captured by reference, so the same listener lets the first touch through to the
    // rectangle below and claims the second.
    top->addTouchListener([&](const TouchEvent&) { return order.push_back("top"), topTakes; });
    h.rt->input().touch("began", 0, 100, 100);
    EXPECT_EQ(order, (std::vector<std::string>{"top", "bottom"}));
    order.clear(), topTakes = true;
    h.rt->input().touch("began", 0, 100, 100);
    EXPECT_EQ(order, (std::vector<std::string>{"top"}));
    // A hidden parent hides its children from touches too.
    auto g = d.newGroup();
    // The child itself stays visible; only its parent is hidden below, so a count of zero shows
    // that visibility is checked up the chain and not just on the object touched.
    auto inGroup = d.newRect(g.get(), 300, 100, 40, 40);
    int n = 0;
    inGroup->addTouchListener([&](const TouchEvent&) { return ++n, true; });
    g->setVisible(false);
    h.rt->input().touch("began", 2, 300, 100);
    EXPECT_EQ(n, 0);
}

TEST(Touch, FocusKeepsEveryPhaseOnTheObject) {
    Headless h;
    auto& d = h.display();
    auto button = d.newRect(nullptr, 100, 100, 40, 40);
    std::vector<std::string> phases;
    std::vector<float> starts;
    button->addTouchListener([&](const TouchEvent& e) {
        // Focus is taken per touch id, from inside the "began" call. The event holds its target
        // weakly, so it has to be locked to get an object to pass on.
        if (e.phase == "began") h.rt->input().setFocus(e.target.lock(), e.id);
        phases.push_back(e.phase);
        starts.push_back(e.xStart);
        return true;
    });
    auto& in = h.rt->input();
    in.touch("began", 0, 100, 100);
    in.touch("moved", 0, 400, 300);  // far outside, still delivered through focus
    in.touch("ended", 0, 400, 300);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved", "ended"}));
    // xStart stays where the touch began: the later phases arrive at x 400 but still report 100.
    EXPECT_EQ(starts, (std::vector<float>{100, 100, 100}));
    EXPECT_EQ(in.focus(0), nullptr);  // released with the touch
    // Removing the focused object mid-touch stops delivery to it without crashing.
    phases.clear();
    // The listener takes focus again on this "began", so the object is removed while it holds the
    // touch. The local handle still keeps it in memory, which means the absent "ended" comes from
    // the removal and not from the object being destroyed.
    in.touch("began", 0, 100, 100);
    button->removeSelf();
    in.touch("ended", 0, 100, 100);
    EXPECT_EQ(phases, (std::vector<std::string>{"began"}));
}

TEST(Touch, TapsCountQuickRepeatsAndIgnoreDrags) {
    Headless h;
    auto r = h.display().newRect(nullptr, 100, 100, 80, 80);
    std::vector<int> taps;
    r->addTapListener([&](const TouchEvent& e) { return taps.push_back(e.numTaps), true; });
    auto& in = h.rt->input();
    // The frame stepped between press and release lets engine time pass within the tap, as it
    // would for a real one.
    auto tap = [&](float x) {
        in.touch("began", 0, x, 100);
        h.rt->step();
        in.touch("ended", 0, x, 100);
    };
    // The second tap lands 2 units from the first and soon after it, so it continues the count and
    // reports 2.
    tap(100);
    tap(102);
    EXPECT_EQ(taps, (std::vector<int>{1, 2}));
    for (int i = 0; i < 30; ++i) h.rt->step();  // half a second later a tap starts again at 1
    tap(100);
    EXPECT_EQ(taps.back(), 1);
    // The rectangle spans 60 to 140, so this touch starts and ends inside it. The release is over
    // the object, and only the 50 units of movement keep it from being a tap.
    in.touch("began", 0, 70, 100);
    in.touch("moved", 0, 120, 100);
    in.touch("ended", 0, 120, 100);
    EXPECT_EQ(taps.size(), 3u);  // a drag is no tap
}

TEST(Touch, UnclaimedTouchesAndKeysReachTheBus) {
    Headless h;
    std::vector<std::string> got;
    // No display object exists here, so nothing can claim the touch before the bus. This listener
    // returns false and the key listener returns true, which is the claim that key() is expected
    // to report below.
    h.rt->events().addListener("touch",
                               [&](const Event& e) { return got.push_back(e.data["phase"]), false; });
    h.rt->events().addListener("key", [&](const Event& e) {
        return got.push_back(e.data["name"].get<std::string>() + ":" + e.data["phase"].get<std::string>()),
               true;
    });
    h.rt->input().touch("began", 0, 10, 10);
    h.rt->input().touch("ended", 0, 10, 10);
    EXPECT_TRUE(h.rt->input().key("back", "up"));
    EXPECT_EQ(got, (std::vector<std::string>{"began", "ended", "back:up"}));
    // Backspace and the Android back button share one name, so a listener for "back" serves both;
    // Escape keeps its own.
    EXPECT_EQ(keyName(SDLK_BACKSPACE), "back");
    EXPECT_EQ(keyName(SDLK_AC_BACK), "back");
    EXPECT_EQ(keyName(SDLK_ESCAPE), "escape");
    EXPECT_EQ(keyName(SDLK_q), "q");
}

TEST(Keys, ArrowKeysFromTheWindowArriveAsLeftAndRightWithDownAndUp) {
    Headless h;
    std::vector<std::string> got;
    h.rt->events().addListener("key", [&](const Event& e) {
        return got.push_back(e.data["name"].get<std::string>() + ":" + e.data["phase"].get<std::string>()),
               false;
    });
    // Queues a key event as SDL would deliver it. SDL_PushEvent copies the event, so the local may
    // go out of scope, and it returns 1 only when the event was really queued. A failed ASSERT
    // leaves just this lambda, not the test.
    auto push = [](Uint32 type, SDL_Keycode key, Uint8 repeat) {
        SDL_Event e{};
        e.type = type;
        e.key.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    push(SDL_KEYDOWN, SDLK_LEFT, 0);
    push(SDL_KEYDOWN, SDLK_LEFT, 1);  // the key held: repeats are not new presses
    push(SDL_KEYUP, SDLK_LEFT, 0);
    push(SDL_KEYDOWN, SDLK_RIGHT, 0);
    push(SDL_KEYUP, SDLK_RIGHT, 0);
    push(SDL_KEYDOWN, SDLK_CAPSLOCK, 0);  // unnamed keys are not sent
    // Nothing reaches the bus until a step drains the SDL queue. This one step handles all six
    // events in order, and four come out: the repeat and Caps Lock are dropped.
    h.rt->step();
    EXPECT_EQ(got, (std::vector<std::string>{"left:down", "left:up", "right:down", "right:up"}));
}

// Taps are counted even when no object is there to take them, and the running count travels in the
// event's data.
TEST(Touch, AnUnclaimedTapReachesTheBusWithItsCount) {
    Headless h;
    std::vector<int> counts;
    h.rt->events().addListener("tap",
                               [&](const Event& e) { return counts.push_back(e.data["numTaps"]), false; });
    for (int i = 0; i < 3; ++i) {
        h.rt->input().touch("began", 0, 50, 50);
        h.rt->step();
        h.rt->input().touch("ended", 0, 50, 50);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
}

// The aspect is the long side over the short one, and the expected size is given upright, with
// width as the short side.
struct AreaCase {
    double a;
    int width, height;
};

class ContentAreaTable : public ::testing::TestWithParam<AreaCase> {};

// From 1.5 upwards the short side stays 320 and the long side grows: 16:9 gives 320 * 1.778 =
// 568.9, expected as 569. At 4:3 the long side stays 480 instead and the short side widens to 480
// / 1.333 = 360.
TEST_P(ContentAreaTable, NaturalAxes) {
    ContentSize s = contentSizeForAspect(GetParam().a);
    EXPECT_EQ(s.naturalWidth, GetParam().width);
    EXPECT_EQ(s.naturalHeight, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Display, ContentAreaTable,
                         ::testing::Values(AreaCase{1.5, 320, 480}, AreaCase{4.0 / 3.0, 360, 480},
                                           AreaCase{1.6, 320, 512}, AreaCase{16.0 / 9.0, 320, 569},
                                           AreaCase{2.0, 320, 640}),
                         [](const ::testing::TestParamInfo<AreaCase>& info) {
                             // The expected size doubles as the test name, so two rows with the
                             // same result would clash.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(ContentArea, LandscapeWindowsAndLetterbox) {
    ContentArea c;
    c.setup(960, 640);  // 3:2
    EXPECT_EQ(c.contentWidth(), 480);
    EXPECT_EQ(c.contentHeight(), 320);
    EXPECT_EQ(c.scale(), 2);
    c.setup(1024, 768);  // 4:3
    EXPECT_EQ(c.contentWidth(), 480);
    EXPECT_EQ(c.contentHeight(), 360);
    c.setup(1920, 1080);  // 16:9
    EXPECT_EQ(c.contentWidth(), 569);
    EXPECT_EQ(c.contentHeight(), 320);
    // A later resize keeps the content size and letterboxes it.
    c.fit(1920, 1920);
    // Width still decides the scale, since 1920 / 569 = 3.374 is less than 1920 / 320 = 6. The
    // content is then about 1080 pixels high in a 1920 pixel window, leaving some 420 pixels above
    // and below.
    EXPECT_EQ(c.contentWidth(), 569);
    EXPECT_NEAR(c.scale(), 1920.f / 569, 1e-4);
    EXPECT_NEAR(c.screenOriginX(), 0, 1e-3);
    EXPECT_LT(c.screenOriginY(), -100);  // bars above and below
    // Pixel row 960 is the middle of the window and must map to 160, the middle of the 320 units
    // of content, which shows that the bars are equal.
    Point p = c.pixelToContent(0, 960);
    EXPECT_NEAR(p.y, 160, 0.5);
    EXPECT_EQ(c.imageScale(), 1920.f / 569);  // the image scale stays what start-up chose
    EXPECT_EQ(c.safeInsetTop(), 0);
}

struct SuffixCase {
    double scale;
    const char* suffix;
};
// The rows sit on either side of the two switching points: "@2x" starts at exactly 1.5 and "@4x"
// at exactly 3, so larger files are chosen before the scale reaches their own factor.
class SuffixTable : public ::testing::TestWithParam<SuffixCase> {};
TEST_P(SuffixTable, Choice) { EXPECT_EQ(imageSuffixForScale(GetParam().scale), GetParam().suffix); }
INSTANTIATE_TEST_SUITE_P(Display, SuffixTable,
                         ::testing::Values(SuffixCase{1, ""}, SuffixCase{1.49, ""}, SuffixCase{1.5, "@2x"},
                                           SuffixCase{2, "@2x"}, SuffixCase{2.99, "@2x"},
                                           SuffixCase{3, "@4x"}, SuffixCase{3.5, "@4x"}),
                         [](const ::testing::TestParamInfo<SuffixCase>& info) {
                             // A dot is not allowed in a test name, so the scale is written in
                             // hundredths: 1.5 becomes "scale150".
                             return "scale" + std::to_string(static_cast<int>(info.param.scale * 100));
                         });

// Writes a solid PNG of w by h pixels.
void writePng(const std::filesystem::path& file, int w, int h) {
    // Four bytes a pixel, every channel 200. The cast comes first so that the whole product is
    // computed as size_t.
    PixelBuffer pb{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 200), false};
    ASSERT_TRUE(Display::savePixels(pb, file));
}

TEST(Images, SuffixFilesFallBackToTheNextLower) {
    auto res = testsupport::freshDir("img");
    std::filesystem::create_directories(res / "images");
    writePng(res / "images/a.png", 10, 10);
    writePng(res / "images/a@2x.png", 20, 20);
    writePng(res / "images/a@4x.png", 40, 40);
    writePng(res / "images/b.png", 10, 10);
    writePng(res / "images/c@2x.png", 20, 20);  // no plain file at all
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before anything tries to load it.
    std::ofstream(res / "images/broken.png") << "not a png";
    struct Case {
        int w, h;
        const char* image;
        const char* file;
        float contentWidth;
    };
    for (Case c :
         {Case{960, 640, "images/a.png", "a@2x.png", 10}, Case{1920, 1280, "images/a.png", "a@4x.png", 10},
          Case{480, 320, "images/a.png", "a.png", 10}, Case{1920, 1280, "images/b.png", "b.png", 10},
          Case{1920, 1280, "images/c.png", "c@2x.png", 10}}) {
        // Each row needs its own engine, because the image scale is fixed from the window size at
        // start-up.
        Headless h(c.w, c.h, res);
        auto found = h.display().resolveImage(c.image, BaseDir::Resource);
        ASSERT_TRUE(found) << c.image;
        EXPECT_EQ(found->first.filename(), c.file) << c.w;
        auto img = h.display().newImage(nullptr, c.image);
        ASSERT_TRUE(img);
        EXPECT_FLOAT_EQ(img->width(), c.contentWidth);
        // Missing and corrupt files give no object.
        EXPECT_EQ(h.display().newImage(nullptr, "images/missing.png"), nullptr);
        EXPECT_EQ(h.display().newImage(nullptr, "images/broken.png"), nullptr);
        // A path that climbs out of the resource folder gives no object either.
        EXPECT_EQ(h.display().newImage(nullptr, "../../etc/passwd"), nullptr);
    }
    std::filesystem::remove_all(res);
}

TEST(Images, SheetFramesAndImageRects) {
    auto res = testsupport::freshDir("sheet");
    writePng(res / "sheet.png", 64, 32);
    Headless h(480, 320, res);
    auto sheet = h.display().newImageSheet("sheet.png", 16, 16);
    ASSERT_TRUE(sheet);
    // 64 by 32 pixels cut into 16 by 16 frames makes 4 columns and 2 rows.
    EXPECT_EQ(sheet->frameCount, 8);
    float u0, v0, u1, v1;
    // Frames count from 0, row by row, so frame 5 is the second column of the second row: u runs
    // from 16/64 to 32/64 and v starts at 16/32. The last valid index is therefore 7, and 8 gives
    // no object.
    sheet->frameRegion(5, u0, v0, u1, v1);
    EXPECT_FLOAT_EQ(u0, 0.25f);
    EXPECT_FLOAT_EQ(v0, 0.5f);
    EXPECT_FLOAT_EQ(u1, 0.5f);
    EXPECT_TRUE(h.display().newImageFromSheet(nullptr, sheet, 7));
    EXPECT_FALSE(h.display().newImageFromSheet(nullptr, sheet, 8));
    // The size asked for wins over the picture's own 64 by 32 pixels.
    auto rect = h.display().newImageRect(nullptr, "sheet.png", 100, 50);
    ASSERT_TRUE(rect);
    EXPECT_FLOAT_EQ(rect->width(), 100);
    std::filesystem::remove_all(res);
}

}  // namespace
