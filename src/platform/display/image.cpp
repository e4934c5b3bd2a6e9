/*
 * Draws a region of a texture as a tinted quad and works out which region a sheet frame occupies.
 * frameRegion() yields its coordinates in the order setRegion() takes them.
 */
#include "platform/display/image.h"

#include <algorithm>

#include "platform/display/draw_context.h"

namespace platform {

void ImageObject::setTexture(TexturePtr t, float u0, float v0, float u1, float v1) {
    texture_ = std::move(t);
    setRegion(u0, v0, u1, v1);
    touchRevision();
}

void ImageObject::setRegion(float u0, float v0, float u1, float v1) {
    u0_ = u0, v0_ = v0, u1_ = u1, v1_ = v1;
    touchRevision();
}

void ImageObject::draw(DrawContext& ctx, const Transform& t, float alpha) const {
    if (!texture_) return;
    addQuadUV(ctx, texture_, t, localRect(), u0_, v0_, u1_, v1_, tint_, alpha);
}

// Listed frames take precedence, with the index clamped: of 3 frames, index 5 gives the last.
// Without a texture or columns the whole texture range is answered.
void ImageSheet::frameRegion(int i, float& u0, float& v0, float& u1, float& v1) const {
    if (!frames.empty()) {
        const Frame& f = frames[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(frames.size()) - 1))];
        u0 = f.u0, v0 = f.v0, u1 = f.u1, v1 = f.v1;
        return;
    }
    if (!texture || columns <= 0) {
        u0 = v0 = 0, u1 = v1 = 1;
        return;
    }
    // With 4 columns of 32-pixel frames in a 128x64 texture, frame 6 is column 2, row 1: u 0.5 to
    // 0.75, v 0.5 to 1.
    int col = i % columns, row = i / columns;
    float tw = static_cast<float>(texture->pixelWidth()), th = static_cast<float>(texture->pixelHeight());
    u0 = col * pixelFrameWidth / tw, v0 = row * pixelFrameHeight / th;
    u1 = (col + 1) * pixelFrameWidth / tw, v1 = (row + 1) * pixelFrameHeight / th;
}

// An index outside the list, or any index on a grid sheet, gets the common frame width.
float ImageSheet::frameWidthOf(int i) const {
    if (i >= 0 && i < static_cast<int>(frames.size())) return frames[static_cast<size_t>(i)].width;
    return frameWidth;
}

float ImageSheet::frameHeightOf(int i) const {
    if (i >= 0 && i < static_cast<int>(frames.size())) return frames[static_cast<size_t>(i)].height;
    return frameHeight;
}

}  // namespace platform
