#pragma once
// A mask: an image whose coverage (its alpha, or in luminance mode its brightness: white shows,
// black hides) limits where a display object shows and where it can be touched. Shared: one mask
// may serve many objects. Outside the image nothing shows.
#include <memory>
#include <vector>

#include "platform/graphics/texture.h"

namespace platform {

class Mask {
  public:
    enum class Mode { Alpha, Luminance };
    // `pixels` straight or premultiplied RGBA; the content size is pixels over the image's suffix
    // factor. The texture holds the coverage alone, so the renderer reads one channel either way.
    Mask(const PixelBuffer& pixels, float contentWidth, float contentHeight, Mode mode);
    float width() const { return w_; }
    float height() const { return h_; }
    Mode mode() const { return mode_; }
    // Coverage 0..1 at texture coordinates (0,0 the top left); 0 outside the image.
    float coverageAt(float u, float v) const;
    const PixelBuffer& coverage() const { return coverage_; }  // premultiplied white at the coverage
    TexturePtr texture;                                        // set by whoever uploads it

  private:
    PixelBuffer coverage_;
    float w_, h_;
    Mode mode_;
};

using MaskPtr = std::shared_ptr<Mask>;

}  // namespace platform
