// The engine's answers that a caller waits for (the probe now), redirects held to https, and
// pictures made from bytes in memory, against a loopback server the test runs itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/headless.h"
#include "support/loopback_server.h"

namespace fs = std::filesystem;
using testsupport::LoopbackServer;

namespace {

// Fixture for calls that answer at once and for work on bytes in memory. Only fetch() steps the
// runtime, so a test that doesn't use it runs no frames of its own.
struct NetNow : ::testing::Test {
    LoopbackServer server;  // first, so that it outlives the runtime's transfers
    testsupport::Headless h;
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    void SetUp() override { setenv("ADVENTURE_QUIET", "1", 1); }

    // Sends and steps until the callback has run, for at most 3000 frames. If it never runs, the
    // count check fails and an empty response is returned.
    platform::HttpResponse fetch(platform::HttpRequest request) {
        int calls = 0;
        platform::HttpResponse got;
        h.rt->http().send(std::move(request), owner,
                          [&](const platform::HttpResponse& r) { ++calls, got = r; });
        for (int i = 0; i < 3000 && calls == 0; ++i) {
            h.rt->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(calls, 1);
        return got;
    }
    // Makes real PNG bytes by saving a plain picture to a file and reading it back. The file is
    // then deleted, so the bytes in memory are all that a test has to work from.
    std::string png(int w, int hgt) {
        platform::PixelBuffer pixels;
        pixels.width = w, pixels.height = hgt;
        pixels.premultiplied = false;
        // Four bytes a pixel. The cast comes first so that the product is worked out in size_t
        // rather than int.
        pixels.rgba.assign(static_cast<size_t>(w) * hgt * 4, 200);
        auto file = h.documents / "made.png";
        EXPECT_TRUE(platform::Display::savePixels(pixels, file));
        std::ifstream in(file, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        fs::remove(file);
        return bytes;
    }
};

}  // namespace

TEST_F(NetNow, TheProbeAnswersWithinTheCall) {
    // Listening and then closing gives a port number that was valid a moment ago and now has no
    // listener.
    testsupport::LoopbackSocket gone = testsupport::listenOnLoopback(0);
    ::close(gone.fd);
    const struct {
        std::string host;
        int port;
        bool reachable;
    } rows[] = {
        {"127.0.0.1", server.port(), true},
        {"localhost", server.port(), true},
        {"127.0.0.1", gone.port, false},
        {"example.com", 80, false},  // this run reaches nothing but this machine
        {"", 80, false},
        {"127.0.0.1/path", 80, false},
        {"127.0.0.1", 0, false},
    };
    auto& http = h.rt->http();
    for (const auto& row : rows) {
        // No frame is stepped in this test, so the answer can't depend on the frame loop.
        EXPECT_EQ(http.probeNow(row.host, row.port, 1000), row.reachable) << row.host << ":" << row.port;
    }
    EXPECT_EQ(http.pending(), 0u);  // nothing left running for a later frame
}

TEST_F(NetNow, ARequestHeldToHttpsFollowsNoRedirectOffIt) {
    server.on("/moved", {302, {{"Location", "/here"}}, ""});
    server.on("/here", {200, {}, "arrived"});
    platform::HttpRequest r;
    r.url = server.url("/moved");
    EXPECT_EQ(fetch(r).body, "arrived");
    // The same request again with only this flag changed, so the different outcome comes from the
    // flag. The first address is plain http and is still fetched; the rule applies to where
    // redirects lead.
    r.httpsRedirectsOnly = true;
    auto held = fetch(r);
    EXPECT_TRUE(held.failed);
    EXPECT_NE(held.error.find("https"), std::string::npos) << held.error;
    // The first fetch asked for "/moved" and "/here", the second for "/moved" alone.
    EXPECT_EQ(server.received().size(), 3u);  // "/here" was asked for once only
}

TEST_F(NetNow, PicturesAreMadeFromBytesInMemoryOrNotAtAll) {
    auto& display = h.display();
    std::string bytes = png(5, 3);
    auto image = display.newImageFromBytes(
        nullptr, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "a test picture");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 5);
    EXPECT_EQ(image->height(), 3);
    // A null parent puts the new picture on the stage.
    EXPECT_EQ(image->parent(), &display.stage());

    std::string huge = png(1, 1);  // its header then claims 70000 x 70000 pixels
    // Each group of four is a big-endian number: 0x00011170 is 65536 + 4464 = 70000.
    const unsigned char size[8] = {0, 1, 0x11, 0x70, 0, 1, 0x11, 0x70};
    // In a PNG the width and height follow the 8-byte signature and the first chunk's 8 bytes of
    // length and type, hence offset 16.
    huge.replace(16, 8, reinterpret_cast<const char*>(size), 8);
    // The 40-byte piece holds the signature and the whole header chunk, 33 bytes together, and
    // breaks off inside the next chunk.
    for (const std::string& junk : {std::string("not a picture"), std::string(), bytes.substr(0, 40), huge}) {
        EXPECT_FALSE(display.newImageFromBytes(
            nullptr, std::span(reinterpret_cast<const uint8_t*>(junk.data()), junk.size()), "junk"));
    }
}
