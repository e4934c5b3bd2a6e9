// What pictures cost to bring in: decoding a WebP file (lossy and lossless) into a memory block,
// decoding a PNG of the same size, and making a named texture from raw pixel bytes.
#include <benchmark/benchmark.h>
#include <webp/encode.h>

#include <cstdlib>
#include <filesystem>

#include "engine_support.h"
#include "platform/image/webp/webp_decoder.h"

using namespace platform;

namespace {

constexpr int kSide = 512;

// A picture with detail, so the encoders have something to do: gradients and a soft alpha edge.
std::vector<uint8_t> picture() {
    std::vector<uint8_t> px(static_cast<size_t>(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * kSide + x) * 4];
            p[0] = static_cast<uint8_t>(x / 2), p[1] = static_cast<uint8_t>(y / 2);
            p[2] = static_cast<uint8_t>((x * y) >> 10), p[3] = static_cast<uint8_t>(x < 32 ? x * 8 : 255);
        }
    return px;
}

std::string encode(bool lossless) {
    auto px = picture();
    uint8_t* out = nullptr;
    size_t size = lossless ? WebPEncodeLosslessRGBA(px.data(), kSide, kSide, kSide * 4, &out)
                           : WebPEncodeRGBA(px.data(), kSide, kSide, kSide * 4, 85, &out);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    WebPFree(out);
    return bytes;
}

void BM_DecodeWebp(benchmark::State& state) {
    std::string file = encode(state.range(0) != 0);
    WebpDecoder decoder;
    DecodedImage image;
    std::string error;
    for (auto _ : state) {
        if (!decoder.decode(reinterpret_cast<const uint8_t*>(file.data()), file.size(), image, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.SetLabel(state.range(0) ? "lossless 512x512" : "lossy 512x512");
}
BENCHMARK(BM_DecodeWebp)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

std::unique_ptr<Runtime> runtime() {
    RuntimeOptions o = benchsupport::runtimeOptions();
    o.resources = std::filesystem::temp_directory_path() / "adventure-bench-images";
    o.documents = o.resources / "docs";
    std::filesystem::create_directories(o.resources);
    return benchsupport::makeRuntime(o);
}

// The same picture from files through the display: WebP (lossy) and PNG, decode only.
void BM_DecodeFile(benchmark::State& state) {
    auto rt = runtime();
    auto dir = std::filesystem::temp_directory_path() / "adventure-bench-images";
    std::filesystem::path file;
    if (state.range(0) == 0) {
        file = dir / "picture.webp";
        std::string bytes = encode(false);
        FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    } else {
        file = dir / "picture.png";
        Display::savePixels(PixelBuffer{kSide, kSide, picture(), false}, file);
    }
    DecodedImage image;
    for (auto _ : state) {
        if (!rt->display().decodeImageFile(file, image)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.SetLabel(state.range(0) ? "PNG 512x512" : "WebP 512x512");
}
BENCHMARK(BM_DecodeFile)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Raw bytes to a registered texture and back out of the registry: expansion to RGBA and upload.
void BM_NamedTexture(benchmark::State& state) {
    auto rt = runtime();
    PixelFormat format = state.range(0) == 1 ? PixelFormat::Mask : PixelFormat::Rgba;
    std::vector<uint8_t> bytes(static_cast<size_t>(kSide) * kSide * bytesPerPixel(format), 200);
    for (auto _ : state) {
        auto tex = rt->display().newTexture("bench", format, kSide, kSide, bytes);
        if (!tex) state.SkipWithError("no texture");
        tex->release();
    }
    state.SetLabel(formatName(format) + " 512x512");
}
BENCHMARK(BM_NamedTexture)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
