/*
 * Picks a content size from the screen's aspect ratio and maps it onto the drawable with one
 * uniform scale. setup() chooses the size and then calls fit(), whose scale and origin the other
 * conversions use.
 */
#include "platform/display/content_area.h"

#include <cmath>

namespace platform {

ContentSize contentSizeForAspect(double a) {
    // A small tolerance keeps 3:2 screens (and float noise around them) at exactly 320 by 480.
    if (std::fabs(a - 1.5) < 1e-9) return {320, 480};
    // 16:9 gives 568.9, rounded up to 569. Subtracting 1e-9 keeps float noise on a whole result
    // from being rounded up to the next unit.
    if (a > 1.5) return {320, static_cast<int>(std::ceil(320 * a - 1e-9))};
    return {static_cast<int>(std::ceil(480 / a - 1e-9)), 480};
}

std::string imageSuffixForScale(double scale) {
    if (scale >= 3) return "@4x";
    if (scale >= 1.5) return "@2x";
    return "";
}

double suffixFactor(const std::string& suffix) {
    if (suffix == "@4x") return 4;
    if (suffix == "@2x") return 2;
    return 1;
}

void ContentArea::setup(int pixelWidth, int pixelHeight, bool landscape) {
    int longSide = std::max(pixelWidth, pixelHeight),
        shortSide = std::max(1, std::min(pixelWidth, pixelHeight));
    ContentSize s = contentSizeForAspect(static_cast<double>(longSide) / shortSide);
    if (landscape)
        width_ = static_cast<float>(s.naturalHeight), height_ = static_cast<float>(s.naturalWidth);
    else
        width_ = static_cast<float>(s.naturalWidth), height_ = static_cast<float>(s.naturalHeight);
    fit(pixelWidth, pixelHeight);
    // Taken only here, so a later fit() changes scale_ but not the image variant in use.
    imageScale_ = scale_;
}

void ContentArea::fit(int pixelWidth, int pixelHeight) {
    pixelW_ = std::max(1, pixelWidth), pixelH_ = std::max(1, pixelHeight);
    // The smaller ratio lets both sides fit: content 480 by 320 on 1200 by 640 pixels takes
    // min(2.5, 2) = 2, the screen spans 600 units and originX_ is -60.
    scale_ = std::min(pixelW_ / width_, pixelH_ / height_);
    originX_ = -(pixelW_ / scale_ - width_) / 2;
    originY_ = -(pixelH_ / scale_ - height_) / 2;
}

void ContentArea::viewport(int out[4]) const {
    float w = width_ * scale_, h = height_ * scale_;
    out[0] = static_cast<int>(std::lround((pixelW_ - w) / 2));
    out[1] = static_cast<int>(std::lround((pixelH_ - h) / 2));
    out[2] = static_cast<int>(std::lround(w));
    out[3] = static_cast<int>(std::lround(h));
}

Rect ContentArea::screenRect() const {
    return {originX_, originY_, originX_ + pixelW_ / scale_, originY_ + pixelH_ / scale_};
}

Point ContentArea::pixelToContent(float px, float py) const {
    return {px / scale_ + originX_, py / scale_ + originY_};
}

}  // namespace platform
