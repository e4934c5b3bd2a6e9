/*
 * Describes pixel layouts of one, three or four bytes and widens them to the renderer's RGBA.
 * Names and byte counts map both ways, with nullopt for input that matches no format.
 * expandToRgba() relies on its caller for non-negative dimensions and for a source holding width *
 * height * bytesPerPixel(format) bytes.
 */
#include "platform/image/pixel_format.h"

#include <limits>

namespace platform {

int bytesPerPixel(PixelFormat format) {
    switch (format) {
        case PixelFormat::Mask:
            return 1;
        case PixelFormat::Rgb:
            return 3;
        case PixelFormat::Rgba:
            return 4;
    }
    // Reached only by a value outside the enum, which counts as RGBA here and in formatName().
    return 4;
}

std::string formatName(PixelFormat format) {
    switch (format) {
        case PixelFormat::Mask:
            return "mask";
        case PixelFormat::Rgb:
            return "rgb";
        case PixelFormat::Rgba:
            return "rgba";
    }
    return "rgba";
}

std::optional<PixelFormat> parsePixelFormat(const std::string& name) {
    // Matching is exact and case-sensitive: "RGB" gives nullopt.
    if (name == "mask") return PixelFormat::Mask;
    if (name == "rgb") return PixelFormat::Rgb;
    if (name == "rgba") return PixelFormat::Rgba;
    return std::nullopt;
}

std::optional<PixelFormat> formatForBytesPerPixel(int bytes) {
    switch (bytes) {
        case 1:
            return PixelFormat::Mask;
        case 3:
            return PixelFormat::Rgb;
        case 4:
            return PixelFormat::Rgba;
        default:
            return std::nullopt;
    }
}

size_t pixelByteCount(PixelFormat format, int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    // Every RGBA expansion must fit too, so the bound is taken on four bytes a pixel.
    const size_t limit = std::numeric_limits<size_t>::max() / 4;
    size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Dividing back exposes a product that wrapped around. Zero therefore means either an empty
    // image or one too large; a 10 by 4 Rgb image gives 40 pixels, so 120 bytes.
    if (pixels / static_cast<size_t>(width) != static_cast<size_t>(height) || pixels > limit / 4) return 0;
    return pixels * static_cast<size_t>(bytesPerPixel(format));
}

PixelBuffer expandToRgba(PixelFormat format, int width, int height, const uint8_t* bytes,
                         bool premultiplied) {
    PixelBuffer pb;
    pb.width = width, pb.height = height;
    size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    pb.rgba.resize(pixels * 4);
    uint8_t* out = pb.rgba.data();
    switch (format) {
        case PixelFormat::Rgba:
            // The bytes are copied as they are, so the caller's flag must travel with them; the
            // other formats ignore it and set their own.
            std::copy(bytes, bytes + pixels * 4, out);
            pb.premultiplied = premultiplied;
            break;
        case PixelFormat::Rgb:
            for (size_t i = 0; i < pixels; ++i, bytes += 3, out += 4)
                out[0] = bytes[0], out[1] = bytes[1], out[2] = bytes[2], out[3] = 255;
            pb.premultiplied = true;  // opaque: both readings agree
            break;
        case PixelFormat::Mask:
            // Stored premultiplied: white at coverage a is (a, a, a, a).
            for (size_t i = 0; i < pixels; ++i, out += 4) out[0] = out[1] = out[2] = out[3] = bytes[i];
            pb.premultiplied = true;
            break;
    }
    return pb;
}

}  // namespace platform
