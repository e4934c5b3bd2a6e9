#pragma once
// WebP files made at run time with libwebp's encoder, for tests that read them back.
#include <webp/encode.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

// Straight RGBA pixels, w by h, all of one colour.
inline std::vector<uint8_t> solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = a;
    return px;
}

// Lossless keeps every value exact, so tests can compare pixels; lossy is what shipped art uses.
inline std::string encodeWebp(const std::vector<uint8_t>& rgba, int w, int h, bool lossless = true) {
    uint8_t* out = nullptr;
    size_t size = lossless ? WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &out)
                           : WebPEncodeRGBA(rgba.data(), w, h, w * 4, 90, &out);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    WebPFree(out);
    return bytes;
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace testsupport
