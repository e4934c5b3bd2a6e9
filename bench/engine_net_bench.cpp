// What the game's network requests cost the frame that makes them: the connection probe that the
// caller waits for (to a listener on this machine, so the figure is the engine's own part), and a
// downloaded picture made into an image from the bytes in memory.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine_support.h"

using namespace platform;

namespace {

// Accepts and closes every connection, so that the listen queue never fills.
struct Listener {
    int fd = -1, port = 0;
    std::atomic<bool> stop{false};
    std::thread thread;
    Listener() {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, 64);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        thread = std::thread([this] {
            while (!stop) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 20) <= 0) continue;
                int c = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
                if (c >= 0) ::close(c);
            }
        });
    }
    ~Listener() {
        stop = true;
        thread.join();
        ::close(fd);
    }
};

void BM_ProbeNow(benchmark::State& state) {
    auto rt = benchsupport::makeRuntime();
    Listener listener;
    for (auto _ : state) {
        if (!rt->http().probeNow("127.0.0.1", listener.port, 1000)) state.SkipWithError("no connection");
    }
    state.SetLabel("loopback");
}
BENCHMARK(BM_ProbeNow)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_PictureFromBytes(benchmark::State& state) {
    auto rt = benchsupport::makeRuntime();
    constexpr int kSide = 512;
    std::vector<uint8_t> px(static_cast<size_t>(kSide) * kSide * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 7) ^ (i >> 11));
    auto file = std::filesystem::temp_directory_path() / "adventure-bench-net.png";
    Display::savePixels(PixelBuffer{kSide, kSide, px, false}, file);
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(file);
    auto span = std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    for (auto _ : state) {
        auto image = rt->display().newImageFromBytes(nullptr, span, "bench");
        if (!image) state.SkipWithError("no image");
        image->removeSelf();
    }
    state.SetLabel("PNG 512x512");
}
BENCHMARK(BM_PictureFromBytes)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
