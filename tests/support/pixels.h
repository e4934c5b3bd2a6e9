#pragma once
// Reading colours back from captured frames and comparing them with a tolerance, since blending
// and filtering may round a channel either way.
#include <gtest/gtest.h>

#include "support/headless.h"

namespace testsupport {

struct Rgb {
    int r, g, b;
};

struct Rgba {
    int r, g, b, a;
};

// A capture's pixel at a content point: captures are in pixels, `scale` of them a content unit.
inline Rgba pixelAt(const platform::PixelBuffer& pb, float cx, float cy, float scale) {
    int x = static_cast<int>(cx * scale), y = static_cast<int>(cy * scale);
    const uint8_t* p = pb.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// The screen's colour at a content point, from a fresh capture.
inline Rgb colourAt(Headless& h, float x, float y) {
    Rgba p = pixelAt(h.display().capturePixels(nullptr), x, y, h.rt->content().scale());
    return {p.r, p.g, p.b};
}

inline void expectNear(Rgb got, Rgb want, int tolerance = 3) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

inline void expectNear(Rgba got, Rgba want, int tolerance = 3) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
    EXPECT_NEAR(got.a, want.a, tolerance);
}

}  // namespace testsupport
