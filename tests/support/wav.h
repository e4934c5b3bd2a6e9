#pragma once
// WAV files for tests that play sound: a tone of an exact length, written where the test says.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

// A 16-bit PCM sine tone of `ms` milliseconds (rounded to whole frames).
inline void writeWav(const std::filesystem::path& file, double ms, int rate = 44100, int channels = 1,
                     double hz = 440) {
    auto frames = static_cast<uint32_t>(std::llround(ms * rate / 1000.0));
    uint32_t data = frames * 2 * static_cast<uint32_t>(channels);
    std::string b;
    auto put = [&b](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 255);
    };
    b += "RIFF", put(36 + data, 4), b += "WAVEfmt ", put(16, 4), put(1, 2), put(channels, 2);
    put(rate, 4), put(rate * 2 * channels, 4), put(2 * channels, 2), put(16, 2), b += "data", put(data, 4);
    for (uint32_t f = 0; f < frames; ++f) {
        auto s = static_cast<int16_t>(std::lround(8000 * std::sin(2 * 3.14159265358979 * hz * f / rate)));
        for (int c = 0; c < channels; ++c) put(static_cast<uint16_t>(s), 2);
    }
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << b;
}

}  // namespace testsupport
