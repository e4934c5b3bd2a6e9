#pragma once
// An image decoder turns a file's bytes into raw pixels in a memory block. Decoders answer false
// with a reason for data they cannot read (corrupt, truncated, too large) and never throw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/image/memory_block.h"
#include "platform/image/pixel_format.h"

namespace platform {

struct DecodedImage {
    int width = 0, height = 0;
    PixelFormat format = PixelFormat::Rgba;
    bool premultiplied = false;  // how rgba colour is stored
    MemoryBlock pixels;          // width * height * bytesPerPixel(format) bytes, rows top first

    // The pixels widened to the renderer's RGBA.
    PixelBuffer toPixelBuffer() const {
        return expandToRgba(format, width, height, pixels.data(), premultiplied);
    }
};

class ImageDecoder {
  public:
    // Images above this many pixels are refused before any memory is taken for them: a few bytes
    // of header could otherwise ask for a gigabyte.
    static constexpr long long kMaxPixels = 8192LL * 8192LL;

    virtual ~ImageDecoder() = default;
    // Whether the bytes start like this decoder's format.
    virtual bool recognises(const uint8_t* data, size_t size) const = 0;
    // Fills `out` (its block is resized to fit). On failure answers false with `error` set and
    // leaves `out` empty.
    virtual bool decode(const uint8_t* data, size_t size, DecodedImage& out, std::string& error) const = 0;
};

}  // namespace platform
