/*
 * Reduces an image to one coverage value per pixel, stored in all four channels, and looks that
 * value up by texture coordinate.
 */
#include "platform/display/mask.h"

#include <cmath>

namespace platform {

Mask::Mask(const PixelBuffer& pixels, float contentWidth, float contentHeight, Mode mode)
    : w_(contentWidth), h_(contentHeight), mode_(mode) {
    coverage_.width = pixels.width, coverage_.height = pixels.height, coverage_.premultiplied = true;
    // The input must hold width * height * 4 bytes.
    size_t n = static_cast<size_t>(pixels.width) * pixels.height;
    coverage_.rgba.resize(n * 4);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = &pixels.rgba[i * 4];
        unsigned a = p[3], c = a;
        if (mode == Mode::Luminance) {
            // Brightness as drawn: a transparent pixel is black, so it hides.
            unsigned lum = (p[0] * 54u + p[1] * 183u + p[2] * 19u + 128u) >> 8;
            // Premultiplied colour already carries its alpha; straight colour is scaled here, so
            // brightness 200 at alpha 128 gives 100.
            c = pixels.premultiplied ? lum : (lum * a + 127) / 255;
        }
        for (int k = 0; k < 4; ++k) coverage_.rgba[i * 4 + k] = static_cast<uint8_t>(std::min(c, 255u));
    }
}

float Mask::coverageAt(float u, float v) const {
    // Written as a negated range test so that NaN also answers 0.
    if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1) || coverage_.width == 0 || coverage_.height == 0) return 0;
    // Coordinate 1 would land one past the end: at width 4, u = 1 gives 4, clamped to 3.
    int x = std::min(coverage_.width - 1, static_cast<int>(u * coverage_.width));
    int y = std::min(coverage_.height - 1, static_cast<int>(v * coverage_.height));
    return coverage_.at(x, y)[3] / 255.f;
}

}  // namespace platform
