#pragma once
// WebP through libwebp: lossy and lossless, with or without alpha. Pictures with alpha decode to
// premultiplied rgba, opaque ones to rgb. Animated files are refused.
#include "platform/image/image_decoder.h"

namespace platform {

class WebpDecoder : public ImageDecoder {
  public:
    bool recognises(const uint8_t* data, size_t size) const override;
    bool decode(const uint8_t* data, size_t size, DecodedImage& out, std::string& error) const override;
};

}  // namespace platform
