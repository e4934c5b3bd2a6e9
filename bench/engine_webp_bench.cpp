// A full-screen room picture (960x640) brought in as its WebP twin against the same picture as
// PNG: the decode alone, and the whole image construction (file to texture on screen) with the
// substitution on and off.
#include <benchmark/benchmark.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>

#include "engine_support.h"

using namespace platform;

namespace {

constexpr int kW = 960, kH = 640;

// Something like a painted room: a wall and floor in gradients, a door and a window, and a little
// grain, so that neither encoder gets a trivially flat picture.
std::vector<uint8_t> room() {
    std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 4);
    std::mt19937 grain(7);
    std::uniform_int_distribution<int> noise(-6, 6);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            bool floor = y > 480, door = x > 600 && x < 760 && y > 180 && y <= 480,
                 window = x > 120 && x < 360 && y > 100 && y < 280;
            double t = floor ? (y - 480) / 160.0 : y / 480.0;
            int r = floor ? 120 - int(40 * t) : door ? 120 : window ? 150 + x / 8 : 214 - int(20 * t);
            int g = floor ? 85 - int(30 * t) : door ? 80 : window ? 190 + y / 10 : 190 - int(20 * t);
            int b = floor ? 60 - int(20 * t) : door ? 45 : window ? 230 : 150 - int(15 * t);
            int n = noise(grain);
            uint8_t* p = &px[(static_cast<size_t>(y) * kW + x) * 4];
            p[0] = static_cast<uint8_t>(std::clamp(r + n, 0, 255));
            p[1] = static_cast<uint8_t>(std::clamp(g + n, 0, 255));
            p[2] = static_cast<uint8_t>(std::clamp(b + n, 0, 255));
            p[3] = 255;
        }
    return px;
}

const std::filesystem::path& folder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / "adventure-bench-webp";
        std::filesystem::create_directories(d / "lossless");
        auto px = room();
        Display::savePixels(PixelBuffer{kW, kH, px, false}, d / "room.png");
        for (bool lossless : {false, true}) {
            uint8_t* out = nullptr;
            size_t size = lossless ? WebPEncodeLosslessRGBA(px.data(), kW, kH, kW * 4, &out)
                                   : WebPEncodeRGBA(px.data(), kW, kH, kW * 4, 85, &out);
            FILE* f = std::fopen((d / (lossless ? "lossless/room.webp" : "room.webp")).c_str(), "wb");
            if (f) std::fwrite(out, 1, size, f), std::fclose(f);
            WebPFree(out);
        }
        std::filesystem::copy_file(d / "room.png", d / "lossless/room.png",
                                   std::filesystem::copy_options::overwrite_existing);
        return d;
    }();
    return dir;
}

std::unique_ptr<Runtime> runtime() {
    RuntimeOptions o = benchsupport::runtimeOptions();
    o.width = kW, o.height = kH;
    o.resources = folder();
    return benchsupport::makeRuntime(o);
}

const char* kFiles[] = {"room.webp", "lossless/room.webp", "room.png"};
const char* kLabels[] = {"WebP lossy 960x640", "WebP lossless 960x640", "PNG 960x640"};

void BM_FullScreenDecode(benchmark::State& state) {
    auto rt = runtime();
    auto file = folder() / kFiles[state.range(0)];
    state.counters["file KB"] = static_cast<double>(std::filesystem::file_size(file)) / 1024;
    DecodedImage image;
    for (auto _ : state) {
        if (!rt->display().decodeImageFile(file, image)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.SetLabel(kLabels[state.range(0)]);
}
BENCHMARK(BM_FullScreenDecode)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// "room.png" as the data names it, drawn from its twin or from itself: file, decode, texture. The
// image is removed each time, so nothing shows the texture and the next one is made anew.
void BM_FullScreenImage(benchmark::State& state) {
    auto rt = runtime();
    bool twin = state.range(0) != 2;
    std::string name = state.range(0) == 1 ? "lossless/room.png" : "room.png";
    rt->display().setWebpSubstitution(twin);
    for (auto _ : state) {
        auto img = rt->display().newImage(nullptr, name);
        if (!img) state.SkipWithError("no image");
        benchmark::DoNotOptimize(img.get());
        img->removeSelf();
    }
    state.SetLabel(kLabels[state.range(0)]);
}
BENCHMARK(BM_FullScreenImage)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
