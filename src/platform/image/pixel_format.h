#pragma once
// Raw pixel layouts that textures can be made from: "mask" (one coverage byte a pixel), "rgb"
// (three) and "rgba" (four), rows top first with no padding.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/graphics/texture.h"

namespace platform {

enum class PixelFormat { Mask, Rgb, Rgba };

int bytesPerPixel(PixelFormat format);
std::string formatName(PixelFormat format);
// "mask", "rgb", "rgba"; nullopt for any other name.
std::optional<PixelFormat> parsePixelFormat(const std::string& name);
// The format of 1, 3 or 4 bytes a pixel; nullopt otherwise.
std::optional<PixelFormat> formatForBytesPerPixel(int bytes);

// The byte count that w by h pixels of `format` take; 0 when a side is not positive or the count
// would not fit in memory's sizes.
size_t pixelByteCount(PixelFormat format, int width, int height);

// Widens raw pixels to the renderer's RGBA. A mask becomes white at the mask's coverage, so a
// tint colours it; rgb is opaque. `premultiplied` tells how rgba colour is stored. The caller has
// checked that `bytes` holds pixelByteCount(format, width, height) bytes.
PixelBuffer expandToRgba(PixelFormat format, int width, int height, const uint8_t* bytes, bool premultiplied);

}  // namespace platform
