// The game's own requests end to end: a headless game whose configured services are a loopback
// server the test runs itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "adventure/base64.h"
#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/adverts/core.h"
#include "adventure/managers/signup/core.h"
#include "core_support.h"
#include "support/loopback_server.h"

using adventure::Callbacks;
using nlohmann::json;
using testsupport::LoopbackServer;
namespace fs = std::filesystem;

namespace {

// Splits at "&" and "=" before it decodes, so an encoded separator inside a value cannot split it.
// "a=1&b" gives a as "1" and b as empty text; an empty body gives no fields, and of two equal
// names the later wins.
std::map<std::string, std::string> formFields(const std::string& body) {
    std::map<std::string, std::string> fields;
    size_t at = 0;
    // `at` may equal the size, so that a body ending in "&" yields a field with an empty name and
    // a stray separator shows up in the comparison.
    while (at <= body.size() && !body.empty()) {
        size_t end = body.find('&', at);
        std::string pair = body.substr(at, end == std::string::npos ? std::string::npos : end - at);
        size_t eq = pair.find('=');
        fields[testsupport::formDecode(pair.substr(0, eq))] =
            eq == std::string::npos ? "" : testsupport::formDecode(pair.substr(eq + 1));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return fields;
}

// A port that was listening a moment ago and is closed now.
int closedPort() {
    // Port 0 lets the system pick a free port, so the number does not clash with one in use.
    testsupport::LoopbackSocket s = testsupport::listenOnLoopback(0);
    ::close(s.fd);
    return s.port;
}

// Makes an opaque white picture and returns it as the bytes of a PNG file. The encoder writes to
// disk, so the bytes go through a fresh folder, which is removed again before returning.
std::string pngBytes(int w, int h) {
    platform::PixelBuffer pixels;
    pixels.width = w, pixels.height = h;
    pixels.premultiplied = false;
    // The cast comes first so that the product is worked out in size_t rather than int.
    pixels.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    auto file = testsupport::freshDir("png") / "picture.png";
    EXPECT_TRUE(platform::Display::savePixels(pixels, file));
    std::string bytes = coretest::readText(file);
    fs::remove_all(file.parent_path());
    return bytes;
}

// Runs a game against the loopback server, with the test itself turning the frames. Requests are
// made between steps, their answers are collected by callbacks that pass through noteCall, and
// TearDown fails the test if one of those came at the wrong time or on another thread.
struct Net : ::testing::Test {
    LoopbackServer server;  // first, so that it outlives the game's transfers
    std::unique_ptr<coretest::GameWorld> w;
    adventure::Game* game = nullptr;
    // True only while the runtime's step is running, which is how noteCall recognises the frame
    // loop.
    bool inStep = false;
    const std::thread::id mainThread = std::this_thread::get_id();
    int offFrameLoop = 0;  // callbacks that came outside a step or off the main thread

    void SetUp() override { setenv("ADVENTURE_QUIET", "1", 1); }
    // Points each service and the connection probe at the loopback server. Tests that need a dead
    // or absent service change single entries of this object.
    json services() const {
        return {{"saveService", server.url("/saves/")},
                {"website", server.url("/site")},
                {"advertServer", server.url("")},
                {"probeHost", "127.0.0.1"},
                {"probePort", server.port()}};
    }
    // May be called several times in one test. Each call destroys the previous game, so `game`
    // changes and managers fetched earlier must be fetched again. The server and its log of
    // requests carry on.
    void start(const json& network, const json& extra = json::object()) {
        json game = {{"name", "Test"}, {"network", network}};
        // Top-level keys in `extra` replace those above, so an extra "network" would replace the
        // whole section rather than merge with it.
        game.update(extra);
        w.reset();  // one game at a time
        w = std::make_unique<coretest::GameWorld>(json::object(), json{{"default", game}});
        this->game = &w->start();
    }
    // The pause after the step gives a transfer in flight time to move on before the next frame.
    void step() {
        inStep = true;
        w->rt().step();
        inStep = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Gives up quietly after 3000 steps, at least three seconds, so the caller has to check what
    // arrived. The three further steps let a wrongly repeated answer come in, which the callers'
    // counts of one would then reveal.
    void pumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) step();
        for (int i = 0; i < 3; ++i) step();
    }
    // An answer given straight from inside the request is counted too, since no step is running
    // then: replies have to wait for a later frame even when a request fails at once.
    void noteCall() { offFrameLoop += !inStep || std::this_thread::get_id() != mainThread; }
    // The returned callback keeps a reference to `answers`, which must therefore outlive the
    // request.
    Callbacks::Reply into(std::vector<json>& answers) {
        return [this, &answers](const json& a) {
            noteCall();
            answers.push_back(a);
        };
    }
    // Runs `call` with a collector and waits for its one answer.
    json ask(const std::function<void(Callbacks::Reply)>& call) {
        std::vector<json> answers;
        call(into(answers));
        pumpUntil([&] { return !answers.empty(); });
        EXPECT_EQ(answers.size(), 1u);
        // Text that matches none of the expected answers stands in for a reply that never came.
        return answers.empty() ? json("no answer") : answers[0];
    }
    void TearDown() override { EXPECT_EQ(offFrameLoop, 0) << "a reply came outside the frame loop"; }
};

}  // namespace

TEST_F(Net, CodesAndFieldsAreFormEncodedSoEveryCharacterArrivesAsTyped) {
    start(services());
    // The reply bodies matter little here; the test looks at the requests that the server
    // recorded.
    server.on("/saves/download.php", {200, {}, "x"});
    server.on("/site/signup/signup.php", {200, {}, R"({"isError":false})"});
    // Trailing white space is dropped, inner spaces become "+", and "&" and "=" add no query key.
    const std::pair<std::string, std::string> codes[] = {
        {"K7XQ2", "K7XQ2"},   {"AB 12  \t\n", "AB+12"},     {"a&b=c", "a%26b%3Dc"},
        {"x\ny", "x%0D%0Ay"}, {"+/=?#", "%2B%2F%3D%3F%23"}, {"\xc3\xa9", "%C3%A9"},
    };
    for (const auto& [code, sent] : codes) {
        ask([&](Callbacks::Reply r) { Callbacks::Network_DownloadSaveData(code, r); });
        auto seen = server.received();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().target, "/saves/download.php?name=" + sent) << code;
        EXPECT_EQ(seen.back().method, "GET");
        EXPECT_EQ(seen.back().header("Content-Type").value_or(""),
                  "application/x-www-form-urlencoded; charset=UTF-8");
        EXPECT_EQ(seen.back().header("Accept-Language").value_or(""), "en-US");
    }

    // Base64 holds "+", "/" and "=": a form-decoding service must get back exactly the text.
    const std::string slotText = "Pj4+Pz8/ab+/cd==";
    server.on("/saves/upload.php", {200, {}, "CODE1"});
    ask([&](Callbacks::Reply r) { Callbacks::Network_UploadSaveData(slotText, r); });
    auto upload = server.received().back();
    EXPECT_EQ(upload.method, "POST");
    EXPECT_EQ(upload.header("Content-Type").value_or(""), "application/x-www-form-urlencoded");
    EXPECT_EQ(upload.header("Accept-Language").value_or(""), "en-US");
    // The whole body is one encoded value without a name. A bare "+" would decode to a space, and
    // a bare "=" or "&" would be taken for a separator.
    EXPECT_EQ(upload.body.find_first_of("+/= "), std::string::npos) << upload.body;
    EXPECT_EQ(testsupport::formDecode(upload.body), slotText);

    // The values cover a plus sign, both separators, a line break and a number, which travels as
    // its digits.
    const json fields = {{"email", "a+b@c.d"}, {"name", "Tom & Jerry=1"}, {"note", "two\nlines"}, {"age", 7}};
    ask([&](Callbacks::Reply r) { Callbacks::Signup_Submit(fields, r); });
    auto form = server.received().back();
    EXPECT_EQ(form.method, "POST");
    EXPECT_EQ(form.header("Content-Type").value_or(""), "application/x-www-form-urlencoded");
    EXPECT_EQ(formFields(form.body),
              (std::map<std::string, std::string>{
                  {"email", "a+b@c.d"}, {"name", "Tom & Jerry=1"}, {"note", "two\r\nlines"}, {"age", "7"}}));
    // An empty object is still sent, with an empty body; null fields, in the next test, send
    // nothing.
    ask([&](Callbacks::Reply r) { Callbacks::Signup_Submit(json::object(), r); });
    EXPECT_EQ(server.received().back().body, "");
}

TEST_F(Net, ASignUpSucceedsOnlyWhenTheReplySaysSo) {
    start(services());
    // The answer made up when a reply is not a JSON object: the HTTP status becomes the code and
    // the message is empty.
    const json failed500 = {{"isError", true}, {"errorCode", 500}, {"errorMessage", ""}};
    // A reply that is a JSON object is passed on, and its own "isError" decides whatever the
    // status. Where that key is missing, as in the last row, the failure keys are added beside
    // what the service sent. "[1,2]" is valid JSON but no object, so it fails even with status
    // 200.
    const struct {
        LoopbackServer::Reply reply;
        json expected;
    } rows[] = {
        {{500, {}, ""}, failed500},  // an error status without JSON is no sign-up
        {{500, {}, "<html>Internal Server Error</html>"}, failed500},
        {{200, {}, "thanks"}, {{"isError", true}, {"errorCode", 200}, {"errorMessage", ""}}},
        {{200, {}, "[1,2]"}, {{"isError", true}, {"errorCode", 200}, {"errorMessage", ""}}},
        {{200, {}, R"({"isError":false,"list":"news"})"}, {{"isError", false}, {"list", "news"}}},
        {{200, {}, R"({"isError":true,"errorMessage":"taken"})"},
         {{"isError", true}, {"errorMessage", "taken"}}},
        {{500, {}, R"({"isError":false})"}, {{"isError", false}}},  // the reply's own word
        {{503, {}, R"({"message":"down"})"},
         {{"message", "down"}, {"isError", true}, {"errorCode", 503}, {"errorMessage", ""}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reply.body);
        server.on("/site/signup/signup.php", row.reply);
        json got = ask([](Callbacks::Reply r) { Callbacks::Signup_Submit({{"email", "a@b.c"}}, r); });
        EXPECT_EQ(got, row.expected);
    }

    // No reply at all.
    auto* signup = game->getManager<adventure::Signup>("signup");
    ASSERT_TRUE(signup);
    // A second manager on the running game's transfers and timers, differing in its endpoint, so
    // the game's own settings stay as they are for the steps below.
    adventure::Signup unreachable(w->rt().http(), w->rt().timers(),
                                  "http://127.0.0.1:" + std::to_string(closedPort()) + "/signup/signup.php");
    json got = ask([&](Callbacks::Reply r) { unreachable.submit({{"email", "a@b.c"}}, r); });
    // Without a reply there is no HTTP status, so the code is 0.
    EXPECT_EQ(got, (json{{"isError", true}, {"errorCode", 0}, {"errorMessage", ""}}));

    // No fields: nothing sent, nothing answered. No endpoint: nothing sent, a failure answered.
    size_t sent = server.received().size();
    std::vector<json> answers;
    Callbacks::Signup_Submit(json(), into(answers));
    // Silence cannot be waited for, so a fixed number of frames gives an unwanted answer the
    // chance to come.
    for (int i = 0; i < 10; ++i) step();
    EXPECT_TRUE(answers.empty());
    // Text in place of a field object is answered with a failure, unlike null, and is not sent
    // either.
    got = ask([](Callbacks::Reply r) { Callbacks::Signup_Submit("a@b.c", r); });
    EXPECT_EQ(got["isError"], json(true));
    // Destroying the manager takes its endpoint away, yet a submit must still answer, so that a
    // caller is not left waiting.
    signup->destroy();
    got = ask([](Callbacks::Reply r) { Callbacks::Signup_Submit({{"email", "a@b.c"}}, r); });
    EXPECT_EQ(got["isError"], json(true));
    // Covers the three submits since the count was taken: null fields, plain text and no endpoint.
    EXPECT_EQ(server.received().size(), sent);
}

TEST_F(Net, ASlotTravelsToTheServiceAndBackWhole) {
    start(services());
    game->load(2);
    // Values whose Base64 holds "+" and "/", which a form decoding would otherwise turn into
    // spaces and slashes of its own.
    game->setFlag("Note", ">>>???~~~\xc3\xbf\xc3\xbe");
    game->setFlag("Coins", 12);
    game->save(true);
    game->getSaveSlot(2)->load();  // as the save selection does before it offers the export
    const json exported = w->box(2);
    // The service ends its code with a line break, which must not reach the player's code.
    server.on("/saves/upload.php", {200, {}, "K7XQ2\n"});
    json code = ask([](Callbacks::Reply r) { Callbacks::Game_ExportSaveSlot(2, r); });
    EXPECT_EQ(code, json("K7XQ2"));
    const std::string posted = testsupport::formDecode(server.received().back().body);
    // Guards the test itself: without a "+" in the posted text, the round trip would not show that
    // the encoding keeps it.
    ASSERT_NE(posted.find('+'), std::string::npos) << posted;
    // A failed decoding becomes "null", which parses and then differs from the export, so the
    // check fails without an exception.
    ASSERT_EQ(json::parse(adventure::base64Decode(posted).value_or("null")), exported);

    // The service hands the stored text back for the code; it lands in slot 5.
    server.on("/saves/download.php", {200, {}, posted});
    // Leaving slot 2 for slot 1 makes sure that ending up in slot 5 is the work of the import.
    game->load(1);
    // The space after the code is dropped before it is sent, as the recorded target below shows.
    json ok = ask([](Callbacks::Reply r) { Callbacks::Game_ImportSaveSlot(5, "K7XQ2 ", r); });
    EXPECT_EQ(ok, json(true));
    EXPECT_EQ(server.received().back().target, "/saves/download.php?name=K7XQ2");
    EXPECT_EQ(game->currentSlotIndex(), 5);
    json stored = w->box(5);
    EXPECT_EQ(stored["{default}Note"], exported["{default}Note"]);
    EXPECT_EQ(stored["{default}Coins"], json(12));
    // The id and index are those of the slot written to, not of slot 2 where the data came from;
    // the flags above come over unchanged.
    EXPECT_EQ(stored["{default}id"], json("slot-5"));
    EXPECT_EQ(stored["{default}saveSlot-index"], json(5));
}

TEST_F(Net, AFailedTransferYieldsNoCodeAndWritesNothing) {
    start(services());
    game->load(3);
    game->setFlag("Mine", "kept");
    game->save(true);
    // Slot 3 is saved and then left, so an import that went through by mistake would change the
    // current slot as well as the stored data.
    game->load(1);
    const json before = w->box(3);
    // A proper slot text, paired below with status 404, so that the status alone must make the
    // import fail.
    const std::string valid = adventure::base64Encode(json{{"{default}Other", 1}}.dump());
    // The last row decodes from "WzEsMiwzXQ==" to valid JSON, but to a list and not an object, so
    // it is no slot; as the reply to an upload it is no code either.
    const struct {
        LoopbackServer::Reply reply;
    } rows[] = {
        {{500, {}, "K7XQ2"}},  // looks like a code, and like a slot below, but is an error page
        {{404, {}, valid}},
        {{200, {}, "<html>maintenance</html>"}},
        {{200, {}, adventure::base64Encode("[1,2,3]")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reply.body);
        // Both directions get the same reply, so each row tests the export and the import.
        server.on("/saves/upload.php", row.reply);
        server.on("/saves/download.php", row.reply);
        EXPECT_EQ(ask([](Callbacks::Reply r) { Callbacks::Game_ExportSaveSlot(3, r); }), json(false));
        EXPECT_EQ(ask([](Callbacks::Reply r) { Callbacks::Game_ImportSaveSlot(3, "K7XQ2", r); }),
                  json(false));
        EXPECT_EQ(w->box(3), before);
        EXPECT_EQ(game->currentSlotIndex(), 1);
    }
}

TEST_F(Net, AnUnreachableServiceFailsOnALaterFrameAndAnUnconfiguredOneIsNeverAsked) {
    json unreachable = services();
    // The probe still points at the running server. The connection check therefore says yes, and
    // the transfers are really tried and fail by themselves.
    unreachable["saveService"] = "http://127.0.0.1:" + std::to_string(closedPort()) + "/";
    start(unreachable);
    EXPECT_EQ(Callbacks::Network_CheckForConnection(), json(true));
    EXPECT_EQ(ask([](Callbacks::Reply r) { Callbacks::Game_ExportSaveSlot(1, r); }), json(false));
    EXPECT_EQ(ask([](Callbacks::Reply r) { Callbacks::Game_ImportSaveSlot(1, "CODE", r); }), json(false));

    // The probe answers for its own host only.
    json closed = services();
    // The save service stays reachable here, yet the check says no because the probe's own port is
    // closed.
    closed["probePort"] = closedPort();
    start(closed);
    EXPECT_EQ(Callbacks::Network_CheckForConnection(), json(false));

    // Nothing configured: the probe has no answer, so the slot's transfer sends nothing and
    // answers nothing; the requests that need no probe fail without being sent.
    start(json());
    int connections = server.connections();
    // Null means that there is no answer, as distinct from the false of a failed probe above.
    EXPECT_EQ(Callbacks::Network_CheckForConnection(), json());
    std::vector<json> answers;
    Callbacks::Game_ExportSaveSlot(1, into(answers));
    Callbacks::Game_ImportSaveSlot(1, "CODE", into(answers));
    for (int i = 0; i < 10; ++i) step();
    EXPECT_TRUE(answers.empty());
    // Called directly, an upload does not wait for the probe, so it answers false where the export
    // above stays silent.
    EXPECT_EQ(ask([](Callbacks::Reply r) { Callbacks::Network_UploadSaveData("AAAA", r); }), json(false));
    EXPECT_EQ(ask([](Callbacks::Reply r) {
                  Callbacks::Signup_Submit({{"email", "a@b.c"}}, r);
              })["isError"],
              json(true));
    // Connections are compared rather than requests, so that even one opened without sending
    // anything would show.
    EXPECT_EQ(server.connections(), connections);

    // Configured, but not over https to a host other than this one.
    start({{"saveService", "http://example.com/"}, {"website", "ftp://example.com/"}});
    EXPECT_EQ(ask([](Callbacks::Reply r) { Callbacks::Network_DownloadSaveData("C", r); }), json(false));
    EXPECT_EQ(ask([](Callbacks::Reply r) { Callbacks::Signup_Submit(json::object(), r); })["isError"],
              json(true));
}

TEST_F(Net, JsonAndPicturesArriveDecodedOrNotAtAll) {
    start(services());
    server.on("/feed.json", {200, {}, R"({"active":[{"id":"a"}]})"});
    server.on("/broken.json", {200, {}, "{not json"});
    server.on("/error.json", {500, {}, R"({"active":[]})"});
    // Two kinds of failure are told apart: false when nothing usable was transferred, null when
    // the body arrived but is not JSON. The body of error.json is valid, so its false comes from
    // the status. White space around an address is ignored.
    const std::pair<std::string, json> documents[] = {
        {"  " + server.url("/feed.json") + "\n", {{"active", {{{"id", "a"}}}}}},
        {server.url("/broken.json"), json()},
        {server.url("/error.json"), false},
        {server.url("/missing.json"), false},
        {"http://example.com/feed.json", false},  // plain http leaves this machine for nobody
        {"file:///etc/passwd", false},
    };
    for (const auto& [url, expected] : documents) {
        EXPECT_EQ(ask([&](Callbacks::Reply r) { Callbacks::Network_DownloadJSONData(url, r); }), expected)
            << url;
    }

    server.on("/picture.png", {200, {{"Content-Type", "image/png"}}, pngBytes(6, 4)});
    server.on("/junk.png", {200, {}, "not a picture"});
    server.on("/huge.png", {200, {}, [] {
                                // A PNG header that asks for 100000 x 100000 pixels.
                                std::string b = pngBytes(1, 1);
                                // Each group of four bytes is 0x000186a0, or 100000, with the high
                                // byte first as PNG stores it.
                                const unsigned char size[8] = {0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0};
                                // Width and height start at byte 16, after the 8-byte signature
                                // and the length and type of the first chunk, 4 bytes each.
                                b.replace(16, 8, reinterpret_cast<const char*>(size), 8);
                                return b;
                            }()});
    const fs::path temporary = w->rt().files().root(platform::BaseDir::Temporary);
    // Counts files and folders at any depth. The error code keeps a missing folder, or one that
    // vanishes during the walk, from throwing; a missing one counts as 0.
    auto tempFiles = [&] {
        size_t n = 0;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(temporary, ec), end; !ec && it != end; it.increment(ec)) ++n;
        return n;
    };
    // Taken after the pictures above were made, because pngBytes writes files of its own.
    const size_t tempBefore = tempFiles();
    const std::pair<std::string, bool> pictures[] = {
        {server.url("/picture.png"), true},  {server.url("/junk.png"), false},
        {server.url("/huge.png"), false},    {server.url("/none.png"), false},
        {"http://example.com/a.png", false},
    };
    for (const auto& [url, arrives] : pictures) {
        SCOPED_TRACE(url);
        int calls = 0;
        std::shared_ptr<platform::ImageObject> image;
        // The callback receives a picture and not JSON, so it cannot go through ask and has to
        // call noteCall itself.
        Callbacks::Network_DownloadImage(url, [&](const std::shared_ptr<platform::ImageObject>& i) {
            noteCall();
            ++calls, image = i;
        });
        pumpUntil([&] { return calls > 0; });
        EXPECT_EQ(calls, 1);
        // A failure is reported as well, by one call with null.
        EXPECT_EQ(image != nullptr, arrives);
        if (!image) continue;
        EXPECT_EQ(image->width(), 6);
        EXPECT_EQ(image->height(), 4);
        // The picture arrives already on the stage, at (50, 50) and in its own size, so the test
        // has to take it off again.
        EXPECT_EQ(image->x(), 50);
        EXPECT_EQ(image->y(), 50);
        EXPECT_EQ(image->parent(), &w->rt().display().stage());
        image->removeSelf();
    }
    EXPECT_EQ(tempFiles(), tempBefore);  // decoded from memory: no file, named by the clock or not
}

TEST_F(Net, AdvertsArePickedOnceEachAndOnlyFromAConfiguredServer) {
    // In feed order: one that names this game's nickname as blocked, one whose picture the server
    // has, one whose picture name leaves the folder, and one whose picture the server lacks.
    const json feed = {{"active",
                        {{{"id", "blocked"}, {"image", "b.png"}, {"blockedGames", {"thisgame"}}},
                         {{"id", "first"}, {"image", "first.png"}, {"link", "https://example.com/"}},
                         {{"id", "escape"}, {"image", "../secret.png"}},
                         {{"id", "second"}, {"image", "second.png"}}}}};
    server.on("/adverts/config.json", {200, {}, feed.dump()});
    server.on("/adverts/first.png", {200, {}, pngBytes(8, 8)});
    start(services(), {{"nickname", "thisgame"}});
    auto* adverts = game->getManager<adventure::Adverts>("adverts");
    ASSERT_TRUE(adverts);
    const fs::path seenFile = w->docs() / adventure::Adverts::kSeenFile;

    // The main menu's check finds the first eligible advert and marks nothing.
    EXPECT_EQ(ask([&](Callbacks::Reply r) { adverts->check(r); })["id"], json("first"));
    EXPECT_FALSE(fs::exists(seenFile));

    // The popup picks it, records it before the picture comes, and then holds the picture.
    std::vector<json> picked;
    std::vector<std::shared_ptr<platform::ImageObject>> pictures;
    auto onPicture = [&](const std::shared_ptr<platform::ImageObject>& i) {
        noteCall();
        pictures.push_back(i);
    };
    json seenWhenPicked;
    adverts->show(
        [&](const json& e) {
            noteCall();
            picked.push_back(e);
            // Read inside the callback, to prove that the record is on disk by the time the pick
            // is announced. A missing or broken file gives a discarded value instead of an
            // exception.
            seenWhenPicked = json::parse(coretest::readText(seenFile), nullptr, false);
        },
        onPicture);
    pumpUntil([&] { return !pictures.empty(); });
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0]["id"], json("first"));
    EXPECT_EQ(seenWhenPicked, (json{{"first", true}}));
    ASSERT_EQ(pictures.size(), 1u);
    ASSERT_TRUE(pictures[0]);
    EXPECT_EQ(adverts->current().entry["id"], json("first"));
    // The manager holds the very object that it handed to the callback, not a second copy.
    EXPECT_EQ(adverts->current().picture, pictures[0]);
    EXPECT_EQ(pictures[0]->parent(), nullptr);  // for the popup to place
    EXPECT_FALSE(pictures[0]->removed()) << "a removed picture could not be placed";
    EXPECT_EQ(pictures[0]->width(), 8);

    // Next time the next one; its picture cannot be had (and one whose name would climb out of
    // the folder is never asked for), which the popup hears as null.
    adverts->close();
    EXPECT_FALSE(adverts->current().picture);
    picked.clear(), pictures.clear();
    // Both are announced and recorded as seen although their pictures fail, so an advert with a
    // broken picture is not offered again.
    for (const char* expected : {"escape", "second"}) {
        adverts->show(into(picked), onPicture);
        pumpUntil([&] { return !pictures.empty(); });
        ASSERT_EQ(picked.size(), 1u);
        EXPECT_EQ(picked[0]["id"], json(expected));
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_FALSE(pictures[0]);
        EXPECT_TRUE(adverts->current().pictureFailed);
        picked.clear(), pictures.clear();
    }
    // The server's log covers the whole test, so this also holds for the earlier calls.
    for (const auto& r : server.received()) EXPECT_EQ(r.target.find("secret"), std::string::npos);
    EXPECT_EQ(json::parse(coretest::readText(seenFile)),
              (json{{"first", true}, {"escape", true}, {"second", true}}));

    // None left: the popup hears null and the main menu's check too.
    EXPECT_EQ(ask([&](Callbacks::Reply r) { adverts->show(r); }), json());
    EXPECT_EQ(ask([&](Callbacks::Reply r) { adverts->check(r); }), json());

    // A picture that arrives after the popup closed is dropped.
    fs::remove(seenFile);
    // Looks for 8 by 8 images, the size of first.png, among the direct children of the stage.
    auto picturesOnStage = [&] {
        int n = 0;
        for (const auto& child : w->rt().display().stage().children()) {
            auto* image = dynamic_cast<platform::ImageObject*>(child.get());
            n += image && image->width() == 8 && image->height() == 8;
        }
        return n;
    };
    adverts->show(into(picked), onPicture);
    // Stepped by hand, because the extra steps of pumpUntil could let the picture arrive before
    // the popup is closed.
    for (int i = 0; i < 3000 && picked.empty(); ++i) step();  // the picture is asked for in that frame
    adverts->close();
    // At least 200 milliseconds, for the transfer to finish and a late picture to show itself.
    for (int i = 0; i < 200; ++i) step();
    EXPECT_TRUE(pictures.empty());
    EXPECT_EQ(picturesOnStage(), 0);
    // Without this the silence would prove nothing, as the picture might never have been asked
    // for.
    EXPECT_EQ(server.received().back().target, "/adverts/first.png");  // it did come

    // Without a server nothing is fetched and nobody is called.
    json noServer = services();
    noServer.erase("advertServer");
    start(noServer);
    // The new start destroyed the old game and its managers, so the earlier pointer must not be
    // used.
    adverts = game->getManager<adventure::Adverts>("adverts");
    size_t requests = server.received().size();
    std::vector<json> answers;
    adverts->check(into(answers));
    adverts->show(into(answers), onPicture);
    for (int i = 0; i < 10; ++i) step();
    // Unlike a feed with nothing left, which answers null, a missing server leaves both callbacks
    // uncalled.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(server.received().size(), requests);
    EXPECT_FALSE(adverts->configured());
}
