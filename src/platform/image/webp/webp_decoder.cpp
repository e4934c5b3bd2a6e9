/*
 * Recognises a WebP block, reads its features and decodes the pixels, and only then touches the
 * caller's image for good. The order is cheapest check first: signature, header, animation, size
 * limit, then memory. A failure at one of these steps leaves an empty image and a short reason in
 * the error text. Nothing is kept between calls.
 */
#include "platform/image/webp/webp_decoder.h"

#include <webp/decode.h>

#include <cstring>

namespace platform {

namespace {

const char* statusText(VP8StatusCode status) {
    switch (status) {
        case VP8_STATUS_OUT_OF_MEMORY:
            return "out of memory";
        case VP8_STATUS_INVALID_PARAM:
            return "invalid parameter";
        case VP8_STATUS_BITSTREAM_ERROR:
            return "corrupt data";
        case VP8_STATUS_UNSUPPORTED_FEATURE:
            return "unsupported feature";
        case VP8_STATUS_NOT_ENOUGH_DATA:
            return "truncated data";
        default:
            return "cannot decode";
    }
}

}  // namespace

bool WebpDecoder::recognises(const uint8_t* data, size_t size) const {
    // The size test comes first because the second comparison reads bytes 8 to 11. Bytes 4 to 7
    // hold the RIFF length, which varies from file to file, so they are skipped.
    return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0;
}

bool WebpDecoder::decode(const uint8_t* data, size_t size, DecodedImage& out, std::string& error) const {
    // Emptied up front, so a failed decode cannot leave the caller's earlier picture in place.
    out = DecodedImage{};
    if (!data || !recognises(data, size)) {
        error = "not a WebP file";
        return false;
    }
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) {
        error = "libwebp version mismatch";
        return false;
    }
    VP8StatusCode status = WebPGetFeatures(data, size, &config.input);
    if (status != VP8_STATUS_OK) {
        error = statusText(status);
        return false;
    }
    const WebPBitstreamFeatures& f = config.input;
    if (f.has_animation) {
        error = "animated WebP is not supported";
        return false;
    }
    // One side is widened before multiplying, so the product is compared with the limit without
    // overflowing int. This runs before pixel memory is asked for.
    if (f.width <= 0 || f.height <= 0 ||
        static_cast<long long>(f.width) * f.height > ImageDecoder::kMaxPixels) {
        error = "picture of " + std::to_string(f.width) + "x" + std::to_string(f.height) + " is too large";
        return false;
    }
    DecodedImage image;
    image.width = f.width, image.height = f.height;
    image.format = f.has_alpha ? PixelFormat::Rgba : PixelFormat::Rgb;
    image.premultiplied = true;  // rgb is opaque, rgba is asked for as premultiplied (MODE_rgbA)
    // Rows are packed without padding: 5 pixels with alpha take 5 * 4 = 20 bytes, opaque ones 15.
    size_t stride = static_cast<size_t>(f.width) * bytesPerPixel(image.format);
    if (!image.pixels.resize(stride * static_cast<size_t>(f.height))) {
        error = "out of memory";
        return false;
    }
    // Decoded straight into the block: no second copy of the picture.
    config.output.colorspace = f.has_alpha ? MODE_rgbA : MODE_RGB;
    // Marks the block as ours: libwebp writes into it but neither allocates nor frees it, so the
    // buffer release after decoding leaves the pixels alone.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = image.pixels.data();
    config.output.u.RGBA.stride = static_cast<int>(stride);
    config.output.u.RGBA.size = image.pixels.size();
    status = WebPDecode(data, size, &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) {
        error = statusText(status);
        return false;
    }
    // Reached only after a full decode, so a partly written picture is dropped with the local
    // image.
    out = std::move(image);
    return true;
}

}  // namespace platform
