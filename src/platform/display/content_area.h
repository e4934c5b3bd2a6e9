#pragma once
// The content area: 320 by 480 units along the device's natural axes (portrait), one side widened
// to the screen's aspect ratio, letterboxed onto the screen. A desktop game runs landscape, so in
// program coordinates width is the long side. Fixed for the run once computed.
#include <string>

#include "platform/core/types.h"

namespace platform {

struct ContentSize {
    int naturalWidth, naturalHeight;  // along the natural (portrait) axes
};

// `a` is the screen's long side over its short side (>= 1).
ContentSize contentSizeForAspect(double a);
// The image suffix for a scale factor: "@4x" from 3, "@2x" from 1.5, else "".
std::string imageSuffixForScale(double scale);
double suffixFactor(const std::string& suffix);

class ContentArea {
  public:
    // Computed from the drawable size in pixels at start-up; landscape presentation.
    void setup(int pixelWidth, int pixelHeight, bool landscape = true);
    // A later resize keeps the content size and letterboxes it onto the new drawable size.
    void fit(int pixelWidth, int pixelHeight);

    float contentWidth() const { return width_; }
    float contentHeight() const { return height_; }
    float centerX() const { return width_ / 2; }
    float centerY() const { return height_ / 2; }
    // Screen pixels per content unit (uniform), and the image scale chosen at start-up.
    float scale() const { return scale_; }
    float imageScale() const { return imageScale_; }
    // Content coordinates of the screen's top-left corner (<= 0 with letterbox bars).
    float screenOriginX() const { return originX_; }
    float screenOriginY() const { return originY_; }
    float actualContentWidth() const { return pixelW_ / scale_; }
    float actualContentHeight() const { return pixelH_ / scale_; }
    // Safe-area insets: 0 on a desktop.
    float safeInsetTop() const { return 0; }
    float safeInsetLeft() const { return 0; }
    float safeInsetBottom() const { return 0; }
    float safeInsetRight() const { return 0; }

    int pixelWidth() const { return pixelW_; }
    int pixelHeight() const { return pixelH_; }
    // The letterboxed content rectangle on the drawable, in pixels (x, y, w, h; top-left origin).
    void viewport(int out[4]) const;
    Rect screenRect() const;  // the whole drawable in content coordinates
    Point pixelToContent(float px, float py) const;

  private:
    float width_ = 480, height_ = 320, scale_ = 1, imageScale_ = 1, originX_ = 0, originY_ = 0;
    int pixelW_ = 480, pixelH_ = 320;
};

}  // namespace platform
