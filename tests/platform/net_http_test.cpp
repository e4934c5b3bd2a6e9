// HTTP end to end: a headless runtime's Http against a loopback server the test runs itself.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/headless.h"
#include "support/loopback_server.h"
#include "support/tls_server.h"

namespace fs = std::filesystem;
using platform::BaseDir;
using platform::HttpMethod;
using platform::HttpRequest;
using platform::HttpResponse;
using testsupport::LoopbackServer;

namespace {

// A port on this machine that takes no connection within a test's time: its listen queue is full,
// so the next handshake is dropped and the client waits, as for a silent host.
struct StalledPort {
    int listener = -1, port = 0;
    // These clients stay open until the destructor, so their connections go on occupying the
    // listen queue for as long as the port is in use.
    std::vector<int> fillers;
    StalledPort() {
        testsupport::LoopbackSocket s = testsupport::listenOnLoopback(0);
        listener = s.fd, port = s.port;
        for (int i = 0; i < 3; ++i) {
            // Non-blocking, because one of these connects has to find the queue full; a blocking
            // socket would hold the constructor up there.
            int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            ::connect(fd, reinterpret_cast<sockaddr*>(&s.address), sizeof s.address);
            fillers.push_back(fd);
        }
        // Handshakes go on in the kernel after connect returns, so the queue gets a moment to fill
        // before a test is given the port.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~StalledPort() {
        for (int fd : fillers) ::close(fd);
        ::close(listener);
    }
};

// A port that was listening a moment ago and is closed now.
int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Zeroing leaves sin_port at 0, which makes bind pick a free port; getsockname then writes the
    // chosen one back into the same struct.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// What one callback saw, filled in by into(). A count of 0 means nothing has arrived and the other
// fields still hold their defaults.
struct Delivery {
    int count = 0;
    HttpResponse response;
    bool inStep = false, onMainThread = false;
    // The runtime clock's frame number at delivery, to be compared with the frame in which the
    // request was sent.
    uint64_t frame = 0;
};

// Fixture for the tests below. They send through http(), then drive the runtime by hand with
// step(), since replies come only while frames run. The callbacks made by into() copy the
// fixture's state at the moment of delivery, so a test can tell where and when it happened.
struct NetHttp : ::testing::Test {
    LoopbackServer server;  // declared first, so it outlives the runtime's transfers
    testsupport::Headless h;
    // Alive for the whole test, so requests tied to it stay deliverable. Tests that end an owner
    // make one of their own.
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    // True only while the runtime's step runs. A callback that reads false was called from
    // somewhere else, such as from within send.
    bool inStep = false;
    long frames = 0;
    const std::thread::id mainThread = std::this_thread::get_id();

    void SetUp() override { setenv("ADVENTURE_QUIET", "1", 1); }
    platform::Http& http() { return h.rt->http(); }

    void step() {
        inStep = true;
        h.rt->step();
        inStep = false;
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // frames, not a busy loop
    }
    // Steps until `done` holds or 5000 frames have run; answers the frames run.
    long pumpUntil(const std::function<bool()>& done) {
        // The condition is tested before each step, so one that already holds answers 0. A result
        // of 5000 means the limit may have been reached; callers therefore check the delivery
        // itself afterwards.
        long start = frames;
        while (!done() && frames - start < 5000) step();
        return frames - start;
    }
    void pumpFrames(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    // Builds a callback that counts the delivery and copies the reply into d. It keeps a reference
    // to d, which must therefore stay in scope until the request is answered, cancelled or dropped
    // with its owner.
    platform::HttpCallback into(Delivery& d) {
        return [this, &d](const HttpResponse& r) {
            ++d.count;
            d.response = r;
            d.inStep = inStep;
            d.onMainThread = std::this_thread::get_id() == mainThread;
            d.frame = h.rt->clock().frame();
        };
    }
    // Sends, steps until delivered (and a few frames more), and answers the delivery.
    Delivery fetch(HttpRequest request) {
        // If nothing arrives before pumpUntil gives up, the count check fails and an empty
        // delivery is returned. The three frames after the first delivery give a second one the
        // chance to show.
        Delivery d;
        http().send(std::move(request), owner, into(d));
        pumpUntil([&] { return d.count > 0; });
        pumpFrames(3);
        EXPECT_EQ(d.count, 1);
        return d;
    }
    // The method is left at its default, which the first test sees arrive as GET.
    static HttpRequest get(const std::string& url) {
        HttpRequest r;
        r.url = url;
        return r;
    }
    static HttpRequest post(const std::string& url, const std::string& body,
                            platform::HttpHeaders headers = {}) {
        HttpRequest r;
        r.method = HttpMethod::Post;
        r.url = url;
        r.body = body;
        r.headers = std::move(headers);
        return r;
    }
    // A folder that doesn't exist gives an empty list: the iterator reports through ec instead of
    // throwing, and the loop ends. An empty answer thus means that no file is there, whether or
    // not the folder is.
    std::vector<std::string> namesIn(const fs::path& dir) {
        std::vector<std::string> names;
        std::error_code ec;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            names.push_back(it->path().filename().string());
        // Directory order is unspecified, so the names are sorted to compare equal to a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Binary mode keeps the bytes exact. A file that can't be opened reads as an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// Three exchanges are checked from both ends: first what the callbacks received, then what the
// server recorded, in the order of sending.
TEST_F(NetHttp, RequestsAndRepliesCarryStatusHeadersAndBodiesBothWays) {
    server.on("/hello", {201, {{"X-Reply", "yes"}, {"Content-Type", "text/plain"}}, "hello body"});
    server.on("/echo", {200, {}, "posted"});

    uint64_t sentAt = h.rt->clock().frame();
    auto got = fetch([&] {
        auto r = get(server.url("/hello?name=a+b"));
        r.headers = {{"X-Test", "one"}, {"Accept-Language", "en-US"}};
        return r;
    }());
    EXPECT_FALSE(got.response.failed) << got.response.error;
    EXPECT_EQ(got.response.status, 201);
    EXPECT_EQ(got.response.body, "hello body");
    // Header lookup ignores case: the server sent X-Reply and Content-Type, and both are found
    // here under other spellings.
    EXPECT_EQ(got.response.header("x-reply").value_or(""), "yes");
    EXPECT_EQ(got.response.header("CONTENT-TYPE").value_or(""), "text/plain");
    EXPECT_EQ(got.response.url, server.url("/hello?name=a+b"));
    // Delivered in the frame loop, on the main thread, in a later frame than the one it was sent in.
    EXPECT_TRUE(got.inStep);
    EXPECT_TRUE(got.onMainThread);
    EXPECT_GT(got.frame, sentAt);

    std::string large(3000, 'j');  // over a kilobyte: sent at once, without waiting to be asked
    // No content type is given here, so the default is tested. The body is already encoded and has
    // to arrive untouched: %26 must not turn into an ampersand.
    got = fetch(post(server.url("/echo"), "code=a%26b&x=1"));
    EXPECT_EQ(got.response.body, "posted");
    got = fetch(post(server.url("/echo"), large, {{"Content-Type", "application/json"}}));
    EXPECT_EQ(got.response.body, "posted");

    auto seen = server.received();
    // Fatal on a mismatch, because the checks below index three entries.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/hello?name=a+b");
    EXPECT_EQ(seen[0].header("X-Test").value_or(""), "one");
    EXPECT_EQ(seen[0].header("Accept-Language").value_or(""), "en-US");
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].body, "code=a%26b&x=1");
    // A POST whose caller names no content type goes out as a form; the next one shows that the
    // caller's own type replaces that default.
    EXPECT_EQ(seen[1].header("Content-Type").value_or(""), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[2].body, large);
    EXPECT_EQ(seen[2].header("Content-Type").value_or(""), "application/json");
    // With an Expect header a client asks leave before sending its body and may pause for the
    // answer. Its absence shows the 3000 bytes went without that wait.
    EXPECT_FALSE(seen[2].header("Expect"));
}

// The failed flag is for transfers that bring no usable reply. Here 410 comes from a registered
// route and 404 from the server's own answer to an unknown path, and both arrive with their
// bodies.
TEST_F(NetHttp, AnErrorStatusIsAReplyNotAFailure) {
    server.on("/gone", {410, {}, "it went"});
    for (const char* path : {"/gone", "/nowhere"}) {
        auto got = fetch(get(server.url(path)));
        EXPECT_FALSE(got.response.failed) << path;
        EXPECT_EQ(got.response.status, std::string(path) == "/gone" ? 410 : 404);
        EXPECT_EQ(got.response.body, std::string(path) == "/gone" ? "it went" : "not found");
    }
}

TEST_F(NetHttp, ACallbackMayStartTheNextRequest) {
    server.on("/feed", {200, {}, "/picture"});
    server.on("/picture", {200, {}, "the picture"});
    Delivery second;
    uint64_t firstFrame = 0;
    http().send(get(server.url("/feed")), owner, [&](const HttpResponse& r) {
        firstFrame = h.rt->clock().frame();
        // The first reply's body, "/picture", is the path of the second request. Sending from
        // inside a callback must neither disturb the delivery in progress nor answer at once,
        // which the next line checks.
        http().send(get(server.url(r.body)), owner, into(second));
        EXPECT_EQ(second.count, 0);
    });
    pumpUntil([&] { return second.count > 0; });
    EXPECT_EQ(second.response.body, "the picture");
    // Strictly later: a request started during a delivery is not answered in that same frame.
    EXPECT_GT(second.frame, firstFrame);
}

// Covers both time limits: a server that accepts and then stays quiet, and a port where the
// connection itself is never made.
TEST_F(NetHttp, TimeOutsFailWhileFramesGoOn) {
    StalledPort stalled;
    // The reply is held back for 4000 ms, far beyond the 300 ms limit set below, so the body
    // "late" can't arrive first.
    server.on("/slow", {200, {}, "late", false, 4000});
    auto held = get(server.url("/slow"));
    held.timeoutMs = 300;
    auto silent = get("http://127.0.0.1:" + std::to_string(stalled.port) + "/");
    // Only the connection limit is shortened here, so the failure has to come from the handshake
    // that never completes.
    silent.connectTimeoutMs = 300;
    for (const auto& request : {held, silent}) {
        Delivery d;
        http().send(request, owner, into(d));
        // Each frame sleeps for at least a millisecond, so a 300 ms limit spans many frames when
        // stepping doesn't block.
        long ran = pumpUntil([&] { return d.count > 0; });
        ASSERT_EQ(d.count, 1) << request.url;
        EXPECT_TRUE(d.response.failed);
        EXPECT_NE(d.response.error.find("timed out"), std::string::npos) << d.response.error;
        EXPECT_TRUE(d.response.body.empty());
        // Had a frame waited for the network, the time-out would have passed within a frame or two.
        EXPECT_GT(ran, 5) << request.url;
    }
}

// The cap is inclusive: 4096 bytes pass under a cap of 4096. The last two rows place the default
// cap at no less than 1 MiB (1 << 20) and below 5 MiB (5 << 20).
TEST_F(NetHttp, AReplyOverItsCapFailsInsteadOfArrivingShort) {
    struct Row {
        const char* name;
        // A chunked reply announces no length, so an overrun can be noticed only while the body is
        // coming in.
        bool chunked;
        size_t size, cap;  // cap 0: the default
        bool fails;
    } rows[] = {
        {"announced length over the cap", false, 5000, 4096, true},
        {"chunked over the cap", true, 50000, 4096, true},
        {"exactly the cap", false, 4096, 4096, false},
        {"chunked, exactly the cap", true, 4096, 4096, false},
        {"over the default cap", true, 5 << 20, 0, true},
        {"under the default cap", false, 1 << 20, 0, false},
    };
    for (const Row& row : rows) {
        // The row's index makes the path unique, as in /size-0 and /size-1. Taking its address
        // works because the loop variable is a reference into the array.
        std::string target = "/size-" + std::to_string(&row - rows);
        server.on(target, {200, {}, std::string(row.size, 'x'), row.chunked});
        auto request = get(server.url(target));
        if (row.cap) request.maxReplyBytes = row.cap;
        auto got = fetch(request);
        EXPECT_EQ(got.response.failed, row.fails) << row.name << ": " << got.response.error;
        if (row.fails) {
            EXPECT_NE(got.response.error.find("larger than"), std::string::npos) << row.name;
            // The part that came in before the cap was hit is not handed over.
            EXPECT_TRUE(got.response.body.empty()) << row.name;
        } else {
            EXPECT_EQ(got.response.body.size(), row.size) << row.name;
        }
    }
}

TEST_F(NetHttp, ACertificateNobodyVouchesForEndsTheTransfer) {
    testsupport::SelfSignedTlsServer tls;
    // The second way in goes through plain HTTP first, so the certificate must be checked on a
    // redirected hop as well as on a direct request.
    server.on("/to-tls", {302, {{"Location", tls.url("/after-redirect")}}, ""});
    for (const auto& url : {tls.url("/"), server.url("/to-tls")}) {
        auto got = fetch(get(url));
        EXPECT_TRUE(got.response.failed) << url;
        EXPECT_NE(got.response.error.find("certificate"), std::string::npos)
            << url << ": " << got.response.error;
        EXPECT_TRUE(got.response.body.empty());
    }
    // Both attempts reached the TLS server, yet neither finished a handshake, so no request could
    // have been sent over either connection.
    EXPECT_EQ(tls.connections(), 2);
    EXPECT_EQ(tls.handshakes(), 0);
}

// Each row must be turned down before any network use: wrong schemes, malformed URLs, hosts other
// than this machine, and text that would alter the request's headers. The answer still comes
// through the callback, in the next frame, so callers have one path for every outcome.
TEST_F(NetHttp, RefusedRequestsAreNeverSentAndFailOnALaterFrame) {
    std::string port = std::to_string(server.port());
    struct Row {
        std::string name;
        HttpRequest request;
    } rows[] = {
        {"ftp", get("ftp://127.0.0.1:" + port + "/file")},
        {"file", get("file:///etc/passwd")},
        {"gopher", get("gopher://127.0.0.1:" + port + "/")},
        {"not a URL", get("not a url")},
        {"empty", get("")},
        {"another machine", get("http://192.0.2.1/")},
        {"a named host", get("https://example.com/")},
        {"a URL with a line break", get(server.url("/x\r\nX-Injected: 1"))},
        {"a header that smuggles another",
         [&] {
             auto r = get(server.url("/x"));
             // Written out as it stands, this value would end its own line and begin a second
             // header, X-Injected.
             r.headers = {{"X-A", "1\r\nX-Injected: 2"}};
             return r;
         }()},
        {"a header name with a colon",
         [&] {
             auto r = get(server.url("/x"));
             // On the wire this would read as a header X-A with the value "b: c", not as the name
             // given.
             r.headers = {{"X-A: b", "c"}};
             return r;
         }()},
    };
    for (auto& row : rows) {
        Delivery d;
        http().send(row.request, owner, into(d));
        EXPECT_EQ(d.count, 0) << row.name << ": answered from within send";
        // A single step is enough, as a refusal waits for nothing but the next frame.
        step();
        EXPECT_EQ(d.count, 1) << row.name;
        EXPECT_TRUE(d.response.failed) << row.name;
        EXPECT_NE(d.response.error.find("refused"), std::string::npos)
            << row.name << ": " << d.response.error;
        EXPECT_TRUE(d.inStep) << row.name;
        pumpFrames(2);
        EXPECT_EQ(d.count, 1) << row.name;
    }
    // Several rows name this server's own port, so the count would have risen had one of them been
    // tried.
    EXPECT_EQ(server.connections(), 0);
    EXPECT_EQ(http().pending(), 0u);
}

// Each row drops a request in one of two ways, by ending its owner or by cancelling its id, for
// plain requests, refusals and downloads. Dropping has to stop the transfer as well as silence the
// callback.
TEST_F(NetHttp, NothingIsDeliveredOnceTheOwnerIsGoneOrTheRequestCancelled) {
    server.on("/slow", {200, {}, "late", false, 300});
    struct Row {
        const char* name;
        std::string url;
        bool download;
        // Gets the request's id and the test's reference to its owner; a row uses the one it
        // needs.
        std::function<void(platform::Http::Id, std::shared_ptr<int>&)> drop;
    } rows[] = {
        {"owner gone", server.url("/slow"), false, [](auto, auto& o) { o.reset(); }},
        {"cancelled", server.url("/slow"), false, [this](auto id, auto&) { http().cancel(id); }},
        {"refused, owner gone", "ftp://127.0.0.1/", false, [](auto, auto& o) { o.reset(); }},
        {"refused, cancelled", "ftp://127.0.0.1/", false, [this](auto id, auto&) { http().cancel(id); }},
        {"download, owner gone", server.url("/slow"), true, [](auto, auto& o) { o.reset(); }},
        {"download, cancelled", server.url("/slow"), true, [this](auto id, auto&) { http().cancel(id); }},
    };
    for (auto& row : rows) {
        // A fresh owner for each row, since some rows end it and the fixture's own is still needed
        // further down.
        auto mine = std::make_shared<int>(1);
        Delivery d;
        auto id = row.download
                      ? http().download(get(row.url), "dropped/file.bin", BaseDir::Documents, mine, into(d))
                      : http().send(get(row.url), mine, into(d));
        if (row.url.starts_with("http")) pumpFrames(5);  // under way; a refusal is due on the next frame
        row.drop(id, mine);
        step();
        EXPECT_EQ(http().pending(), 0u) << row.name << ": the transfer goes on";
        // 400 frames of at least a millisecond each outlast the server's delay of 300 ms.
        pumpFrames(400);  // past the moment the server replies
        EXPECT_EQ(d.count, 0) << row.name;
        EXPECT_TRUE(namesIn(h.documents / "dropped").empty()) << row.name;
    }
    // Replies due in the same frame: an earlier callback may cancel a later request or end its owner.
    auto later = std::make_shared<int>(2);
    Delivery second, third;
    // Declared ahead of the first send because its callback reads it by reference. The callback
    // runs in a later frame, by which time the second send has stored the id.
    platform::Http::Id secondId = 0;
    // Three refusals fall due in the same step. The first callback cancels the second request and
    // ends the third one's owner, so both conditions must be looked at just before each delivery,
    // not once for the whole batch.
    http().send(get("ftp://127.0.0.1/first"), owner, [&](const HttpResponse&) {
        http().cancel(secondId);
        later.reset();
    });
    secondId = http().send(get("ftp://127.0.0.1/second"), owner, into(second));
    http().send(get("ftp://127.0.0.1/third"), later, into(third));
    pumpFrames(3);
    EXPECT_EQ(second.count, 0);
    EXPECT_EQ(third.count, 0);

    // A request with an owner that was never bound is left to its handle.
    Delivery d;
    http().send(get(server.url("/slow")), platform::HttpOwner{}, into(d));
    pumpUntil([&] { return d.count > 0; });
    EXPECT_EQ(d.count, 1);
    EXPECT_EQ(d.response.body, "late");
}

TEST_F(NetHttp, RedirectsAreFollowedAFewTimesAndOnlyToHttp) {
    // The chain mixes a relative Location with an absolute one, so both forms have to be resolved.
    server.on("/r1", {302, {{"Location", "/r2"}}, ""});
    server.on("/r2", {301, {{"Location", server.url("/final")}}, ""});
    server.on("/final", {200, {{"X-Final", "1"}}, "arrived"});
    server.on("/loop", {302, {{"Location", "/loop"}}, ""});
    server.on("/to-ftp",
              {302, {{"Location", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/x"}}, ""});
    server.on("/to-file", {307, {{"Location", "file:///etc/passwd"}}, ""});
    server.on("/to-elsewhere", {302, {{"Location", "http://192.0.2.1/"}}, ""});

    auto got = fetch(get(server.url("/r1")));
    EXPECT_FALSE(got.response.failed) << got.response.error;
    EXPECT_EQ(got.response.body, "arrived");
    EXPECT_EQ(got.response.url, server.url("/final"));
    EXPECT_TRUE(got.response.header("X-Final"));
    EXPECT_FALSE(got.response.header("Location"));  // the last reply's headers only

    auto once = get(server.url("/r1"));
    // With no redirects allowed, the redirect is itself the reply: status 302 with its Location,
    // and not a failure. Running out of a larger allowance, as in the loop below, is a failure.
    once.maxRedirects = 0;
    got = fetch(once);
    EXPECT_FALSE(got.response.failed);
    EXPECT_EQ(got.response.status, 302);
    EXPECT_EQ(got.response.header("Location").value_or(""), "/r2");

    auto loop = get(server.url("/loop"));
    loop.maxRedirects = 3;
    got = fetch(loop);
    EXPECT_TRUE(got.response.failed);
    size_t loops = 0;
    for (const auto& r : server.received()) loops += r.target == "/loop";
    // The first request plus the three redirects allowed make four.
    EXPECT_EQ(loops, 4u);

    // The first hop is an ordinary request to this server, so the refusal must come from checking
    // the redirect's target by the same rules as a URL given directly.
    for (const char* path : {"/to-ftp", "/to-file", "/to-elsewhere"}) {
        got = fetch(get(server.url(path)));
        EXPECT_TRUE(got.response.failed) << path;
        EXPECT_NE(got.response.error.find("refused"), std::string::npos)
            << path << ": " << got.response.error;
    }
    for (const auto& r : server.received()) EXPECT_NE(r.target, "/x");
}

TEST_F(NetHttp, DownloadsLandWholeInsideTheirFolderOrNotAtAll) {
    // The length is given because the bytes include zeros, at which a plain C string would end: 8
    // bytes of signature, 2 zeros and 6 letters make 16.
    std::string picture("\x89PNG\r\n\x1a\n\0\0binary", 16);
    server.on("/pic.png", {200, {}, picture});
    server.on("/big", {200, {}, std::string(10000, 'b'), true});

    Delivery d;
    http().download(get(server.url("/pic.png")), "adverts/pic.png", BaseDir::Documents, owner, into(d));
    pumpUntil([&] { return d.count > 0; });
    ASSERT_EQ(d.count, 1);
    EXPECT_FALSE(d.response.failed) << d.response.error;
    EXPECT_EQ(d.response.file, h.documents / "adverts/pic.png");
    EXPECT_TRUE(d.response.body.empty());
    EXPECT_EQ(slurp(h.documents / "adverts/pic.png"), picture);
    // The test didn't make this folder, so the download did, and no working file is left beside
    // the picture.
    EXPECT_EQ(namesIn(h.documents / "adverts"), std::vector<std::string>{"pic.png"});

    std::string large(3 << 20, 'L');
    // A zero byte in the middle shows that a large chunked body is written by length and not cut
    // off as text.
    large[12345] = '\0';
    server.on("/large", {200, {}, large, true});
    Delivery l;
    http().download(get(server.url("/large")), "adverts/large.bin", BaseDir::Documents, owner, into(l));
    pumpUntil([&] { return l.count > 0; });
    EXPECT_FALSE(l.response.failed) << l.response.error;
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print two strings of 3 MiB.
    EXPECT_TRUE(slurp(h.documents / "adverts/large.bin") == large);
    // Removed so that the folder listings below stay short and exact.
    fs::remove(h.documents / "adverts/large.bin");

    // A failed download leaves the file it would have replaced as it was, and nothing beside it.
    testsupport::writeText(h.documents / "adverts/old.png", "old");
    auto capped = get(server.url("/big"));
    capped.maxReplyBytes = 4096;
    // The first request meets a 404. For a download that is a failure, unlike for a plain send,
    // since an error page must not be saved as the file. The second breaks off at 4096 of 10000
    // bytes.
    for (const auto& request : {get(server.url("/missing")), capped}) {
        Delivery f;
        http().download(request, "adverts/old.png", BaseDir::Documents, owner, into(f));
        pumpUntil([&] { return f.count > 0; });
        EXPECT_TRUE(f.response.failed) << request.url;
        EXPECT_TRUE(f.response.file.empty());
        EXPECT_EQ(slurp(h.documents / "adverts/old.png"), "old");
        EXPECT_EQ(namesIn(h.documents / "adverts"), (std::vector<std::string>{"old.png", "pic.png"}));
    }

    // Paths outside their base folder, or into the read-only resources, are refused unsent.
    fs::path outside = testsupport::freshDir("net-outside");
    // The link's own path lies inside the documents folder but leads out of it, so comparing path
    // text alone would let link/through.png pass.
    fs::create_symlink(outside, h.documents / "link");
    // The paths climb out directly, climb out after a harmless first part ("a/../../" comes to
    // "../"), are absolute, pass through the link, or are empty. The last is an ordinary name in a
    // base that takes no writes.
    struct Row {
        std::string path;
        BaseDir base;
    } refused[] = {{"../escaped.png", BaseDir::Documents},
                   {"a/../../escaped.png", BaseDir::Documents},
                   {(outside / "abs.png").string(), BaseDir::Documents},
                   {"link/through.png", BaseDir::Documents},
                   {"", BaseDir::Documents},
                   {"picture.png", BaseDir::Resource}};
    // Earlier downloads have already connected, so the check is that the count stays the same, not
    // that it is zero.
    int before = server.connections();
    for (const auto& row : refused) {
        Delivery f;
        http().download(get(server.url("/pic.png")), row.path, row.base, owner, into(f));
        EXPECT_EQ(f.count, 0);
        step();
        EXPECT_EQ(f.count, 1) << row.path;
        EXPECT_TRUE(f.response.failed) << row.path;
        EXPECT_NE(f.response.error.find("refused"), std::string::npos)
            << row.path << ": " << f.response.error;
    }
    EXPECT_EQ(server.connections(), before);
    EXPECT_TRUE(namesIn(outside).empty());
    EXPECT_FALSE(fs::exists(h.resources / "picture.png"));
    EXPECT_FALSE(fs::exists(h.documents.parent_path() / "escaped.png"));
    fs::remove_all(outside);

    // The temporary and caches folders take downloads too.
    std::string folder = "net-test-" + std::to_string(::getpid());
    for (BaseDir base : {BaseDir::Temporary, BaseDir::Caches}) {
        Delivery f;
        http().download(get(server.url("/pic.png")), folder + "/pic.png", base, owner, into(f));
        pumpUntil([&] { return f.count > 0; });
        EXPECT_FALSE(f.response.failed) << f.response.error;
        EXPECT_EQ(slurp(h.rt->files().root(base) / folder / "pic.png"), picture);
        fs::remove_all(h.rt->files().root(base) / folder);
    }
}

// The probe reports just true or false, so a malformed host or port answers false like an
// unreachable one. In every case the answer comes during a later frame.
TEST_F(NetHttp, TheProbeAnswersOnALaterFrameWithoutHoldingOneUp) {
    StalledPort stalled;
    struct Row {
        const char* name;
        std::string host;
        int port;
        bool reachable;
        // The fewest frames that must pass before the answer. 1 only rules out an answer within
        // the call; 6 for the silent port shows that frames kept running while the 300 ms limit
        // ran out.
        long minFrames;
    } rows[] = {
        {"a listening port", "127.0.0.1", server.port(), true, 1},
        {"by name", "localhost", server.port(), true, 1},
        {"a closed port", "127.0.0.1", closedPort(), false, 1},
        {"a port that never answers", "127.0.0.1", stalled.port, false, 6},
        {"another machine", "192.0.2.1", 80, false, 1},
        {"a host with a path", "127.0.0.1/x", server.port(), false, 1},
        {"no port", "127.0.0.1", 0, false, 1},
    };
    for (const auto& row : rows) {
        int answers = 0;
        bool reachable = false, inFrame = false;
        http().probe(row.host, row.port, 300, owner, [&](bool r) {
            ++answers;
            reachable = r;
            inFrame = inStep;
        });
        EXPECT_EQ(answers, 0) << row.name << ": answered from within the call";
        long ran = pumpUntil([&] { return answers > 0; });
        pumpFrames(2);
        EXPECT_EQ(answers, 1) << row.name;
        EXPECT_EQ(reachable, row.reachable) << row.name;
        EXPECT_TRUE(inFrame) << row.name;
        EXPECT_GE(ran, row.minFrames) << row.name;
    }
}

TEST_F(NetHttp, ShuttingDownWithTransfersInFlightDeliversNothingAndLeavesNothing) {
    StalledPort stalled;
    server.on("/slow", {200, {}, "late", false, 5000});
    // A second runtime, so that it can be destroyed in mid-transfer while the fixture keeps its
    // own.
    testsupport::Headless other;
    auto& net = other.rt->http();
    int delivered = 0;
    auto count = [&delivered](const HttpResponse&) { ++delivered; };
    net.send(get(server.url("/slow")), owner, count);
    net.download(get(server.url("/slow")), "in-flight/file.bin", BaseDir::Documents, owner, count);
    net.probe("127.0.0.1", stalled.port, 5000, owner, [&delivered](bool) { ++delivered; });
    // Goes on until the server has both requests, which proves that the transfers are under way
    // and not merely queued at shutdown.
    for (int i = 0; i < 2000 && server.received().size() < 2; ++i) {
        other.rt->step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server.received().size(), 2u);
    net.send(get("ftp://127.0.0.1/"), owner, count);  // its refusal would come with the next frame
    // The send, the download, the probe and the refusal that is still waiting for its frame.
    EXPECT_EQ(net.pending(), 4u);
    auto started = std::chrono::steady_clock::now();
    other.rt.reset();
    // The replies are 5000 ms away and the probe may wait as long, so ending within 2 seconds
    // means that the transfers were broken off, not waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    // The owner is still alive here, so the silence comes from the shutdown and not from a dropped
    // owner.
    EXPECT_EQ(delivered, 0);
    EXPECT_TRUE(namesIn(other.documents / "in-flight").empty());
}
