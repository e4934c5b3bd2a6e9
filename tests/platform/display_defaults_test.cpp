// Display defaults: what new objects start with, set by name from data.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/display/display.h"
#include "support/headless.h"
#include "support/pixels.h"

using namespace platform;
using nlohmann::json;

namespace {

TEST(DisplayDefaults, ColoursAndAnchorsByNameReachNewObjects) {
    testsupport::Headless h(320, 240);
    Display& d = h.display();
    struct Case {
        const char* name;
        json value;
        bool taken;
    };
    // The cases run in order on one display, so the refused fillColor values come after a good one
    // and must not disturb it. A colour may be one number (grey), grey and alpha, three channels
    // or four; alpha is 1 when not given.
    const Case cases[] = {
        {"background", {0.2, 0.4, 0.6}, true},
        {"fillColor", {1, 0, 0, 0.5}, true},
        {"strokeColor", 0.25, true},
        {"lineColor", {0.5, 0.75}, true},  // grey and alpha
        {"anchorX", 0, true},
        {"anchorY", 1, true},
        {"fillColor", json::array(), false},
        {"fillColor", {1, "red", 0}, false},
        {"anchorX", "left", false},
        {"textureWrapX", "repeat", false},
    };
    for (const Case& c : cases) EXPECT_EQ(d.setDefault(c.name, c.value), c.taken) << c.name << " " << c.value;

    EXPECT_EQ(d.background, (Color{0.2f, 0.4f, 0.6f, 1}));
    auto rect = d.newRect(nullptr, 0, 0, 10, 10);
    EXPECT_EQ(rect->fill().color, (Color{1, 0, 0, 0.5f})) << "a refused value leaves the last one taken";
    EXPECT_EQ(rect->strokeColor(), (Color{0.25f, 0.25f, 0.25f, 1}));
    EXPECT_EQ(rect->anchorX(), 0);
    EXPECT_EQ(rect->anchorY(), 1);
    EXPECT_EQ(d.newCircle(nullptr, 0, 0, 4)->fill().color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(d.newLine(nullptr, {{0, 0}, {5, 5}})->color(), (Color{0.5f, 0.5f, 0.5f, 0.75f}));
    // The defaults are 0 and 1 by now, so 0.5 can't have come from them.
    auto group = d.newGroup();
    EXPECT_EQ(group->anchorX(), 0.5f) << "a group keeps its own anchor";
}

// A picture of one black and one white pixel stretched over 100 units: sampled by the nearest
// pixel, 40 units in is still black; sampled smoothly, it is already grey.
TEST(DisplayDefaults, TheTextureFiltersSampleLaterPicturesByTheNearestPixelOrSmoothly) {
    testsupport::Headless h(320, 240);
    Display& d = h.display();
    const std::vector<uint8_t> pixels = {0, 0, 0, 255, 255, 255, 255, 255};
    auto shown = [&](const std::string& name, float y) {
        EXPECT_TRUE(d.newTexture(name, PixelFormat::Rgba, 2, 1, pixels));
        auto image = d.newImage(nullptr, name);
        EXPECT_TRUE(image);
        if (image) image->setSize(100, 20), image->setPosition(160, y);
    };
    EXPECT_TRUE(d.setDefault("magTextureFilter", "nearest"));
    shown("sharp", 60);
    EXPECT_TRUE(d.setDefault("magTextureFilter", "linear"));
    shown("soft", 160);
    // One capture shows both pictures after the default has become linear, so the first must have
    // kept the filter in force when it was made.
    auto screen = d.capturePixels(nullptr);
    float scale = h.rt->content().scale();
    // The picture spans 110 to 210, so x = 150 is 0.4 of its width, or 0.8 of a pixel in. The
    // nearest pixel is the black one. Smoothly, 0.8 lies 0.3 past the black pixel's centre at 0.5,
    // giving about 0.3 * 255 = 76.
    EXPECT_LE(testsupport::pixelAt(screen, 150, 60, scale).r, 3);
    EXPECT_GT(testsupport::pixelAt(screen, 150, 160, scale).r, 40);
}

}  // namespace
