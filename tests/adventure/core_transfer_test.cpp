/*
 * Save-slot export and import are run through the two Callbacks functions, and their answers are
 * gathered in a list. Transfer starts a headless game whose network manager can be a FakeService.
 * The fake refers to Transfer's own fields, so a test sets the connection and reply first and then
 * makes the call. Answers come on a later frame, so frames must be stepped before the results are
 * checked. One test talks to real loopback sockets instead.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "adventure/base64.h"
#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/network/core.h"
#include "core_support.h"
#include "support/loopback_server.h"

using adventure::Callbacks;
using adventure::Game;
using nlohmann::json;

namespace {

// A save-transfer service that answers what the test tells it, a frame later.
struct FakeService : adventure::Network {
    // Connection and reply are held by reference, so a value assigned after the game has started
    // is the one the next call uses.
    FakeService(platform::Timers& timers, json& connection, json& reply, std::string& sent)
        : Network(timers), connection_(connection), reply_(reply), sent_(sent) {}
    json checkForConnection() const override { return connection_; }
    void uploadSaveData(const std::string& body, Reply cb) override {
        sent_ = body;
        replyLater(std::move(cb), reply_);
    }
    void downloadSaveData(const std::string& code, Reply cb) override {
        sent_ = code;
        replyLater(std::move(cb), reply_);
    }
    json& connection_;
    json& reply_;
    std::string& sent_;
};

struct Transfer {
    coretest::GameWorld w;
    json connection = true;
    json reply = false;
    std::string sent;
    Game* game = nullptr;
    std::vector<json> answers;

    // The factory captures this, so a Transfer must stay at one address while its game is running.
    // With fake false, the core registry is used unchanged and gameData can supply the network
    // settings.
    explicit Transfer(bool fake = true, const json& gameData = json::object()) : w(json::object(), gameData) {
        auto registry = adventure::coreManagerRegistry();
        if (fake) {
            registry.add("network", [this](Game& g) {
                return std::make_unique<FakeService>(g.runtime().timers(), connection, reply, sent);
            });
        }
        game = &w.start(registry);
    }
    // Answers are appended, so a callback that fires twice shows up as a wrong count, not as an
    // overwritten value.
    Callbacks::Reply collect() {
        return [this](const json& answer) { answers.push_back(answer); };
    }
};

TEST(CoreTransfer, AServiceThatCannotBeReachedFailsEveryRequestOnALaterFrame) {
    setenv("ADVENTURE_QUIET", "1", 1);
    testsupport::LoopbackServer probed;  // answers the connection probe
    // Port 0 lets the system pick a free port. Once the socket is closed nothing listens there, so
    // the probe can succeed while the service refuses.
    testsupport::LoopbackSocket gone = testsupport::listenOnLoopback(0);
    ::close(gone.fd);  // where the service was
    const json network = {{"saveService", "http://127.0.0.1:" + std::to_string(gone.port) + "/"},
                          {"probeHost", "127.0.0.1"},
                          {"probePort", probed.port()}};
    Transfer t(false, {{"default", {{"network", network}}}});
    // Slot 2 gets a file and slot 0 becomes current, so a failed import that touched either one
    // would be noticed.
    t.game->load(2);
    t.game->setFlag("Mine", true);
    t.game->save(true);
    t.game->load(0);
    const json before = t.w.box(2);
    Callbacks::Game_ExportSaveSlot(2, t.collect());
    Callbacks::Game_ImportSaveSlot(2, "CODE", t.collect());
    EXPECT_TRUE(t.answers.empty());  // nothing answers at once
    // Real sockets need wall-clock time as well as frames, hence the 1 ms pause. The cap of 3000
    // rounds ends the wait if an answer never comes.
    for (int i = 0; i < 3000 && t.answers.size() < 2; ++i) {
        t.w.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(t.answers, (std::vector<json>{false, false}));
    EXPECT_EQ(t.w.box(2), before);
    EXPECT_EQ(t.game->currentSlotIndex(), 0);
}

// A code is passed on without its trailing newline, while an HTML page, an error sentence and an
// empty text each become false.
TEST(CoreTransfer, ExportSendsTheSlotAsBase64AndPassesOnOnlyACode) {
    const std::pair<json, json> cases[] = {
        {"K7XQ2", "K7XQ2"},
        {"K7XQ2\n", "K7XQ2"},
        {false, false},
        {"<html><body>Internal Server Error</body></html>", false},
        {"Error: could not store", false},
        {"", false},
    };
    for (const auto& [serviceReply, expected] : cases) {
        SCOPED_TRACE(serviceReply.dump());
        Transfer t;
        t.reply = serviceReply;
        auto slot = t.game->getSaveSlot(1);
        slot->setFlag("Exported", 9);  // in memory only: export does not save first
        Callbacks::Game_ExportSaveSlot(1, t.collect());
        t.w.frames(2);
        ASSERT_EQ(t.answers.size(), 1u);
        EXPECT_EQ(t.answers[0], expected);
        auto decoded = adventure::base64Decode(t.sent);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(json::parse(*decoded), slot->box()->contents());
        // A null box means the slot has no file, so the export wrote nothing to disk.
        EXPECT_TRUE(t.w.box(1).is_null());
    }
}

TEST(CoreTransfer, WithoutAConnectionNothingIsSentOrAnswered) {
    for (json connection : {json(false), json()}) {
        Transfer t;
        t.connection = connection;
        Callbacks::Game_ExportSaveSlot(1, t.collect());
        Callbacks::Game_ImportSaveSlot(1, "CODE", t.collect());
        t.w.frames(3);
        EXPECT_TRUE(t.answers.empty());
        EXPECT_TRUE(t.sent.empty());
    }
}

// The incoming data has no id and no slot index. The import fills in both for the target slot,
// here slot-4 and 4.
TEST(CoreTransfer, ASuccessfulImportMakesTheSlotCurrentAndSavesIt) {
    Transfer t;
    const json incoming = {{"{default}Story", "far"}, {"{default}Coins", 3}};
    t.reply = adventure::base64Encode(incoming.dump());
    Callbacks::Game_ImportSaveSlot(4, "CODE4", t.collect());
    t.w.frames(2);
    EXPECT_EQ(t.sent, "CODE4");
    ASSERT_EQ(t.answers, std::vector<json>{true});
    EXPECT_EQ(t.game->currentSlotIndex(), 4);
    EXPECT_EQ(t.game->getFlag("Story"), json("far"));
    EXPECT_EQ(t.game->getFlag("id"), json("slot-4"));
    json stored = t.w.box(4);
    EXPECT_EQ(stored["{default}Coins"], json(3));
    EXPECT_EQ(stored["{default}id"], json("slot-4"));
    EXPECT_EQ(stored["{default}saveSlot-index"], json(4));
    EXPECT_GE(t.w.indexOf("event flag/set id"), 0);
}

// The replies fail at different stages: no text, bad base64, decoded text that is not JSON, JSON
// that is not an object, and too much data. The oversized one exceeds kMaxDecodedSize by the 8
// characters around the x's.
TEST(CoreTransfer, AFailedImportLeavesTheSlotFileAndTheCurrentSlot) {
    const json replies[] = {
        false,
        "not base64 at all",
        adventure::base64Encode("<html>503 Service Unavailable</html>"),
        adventure::base64Encode("[1,2,3]"),
        adventure::base64Encode("{\"k\":\"" + std::string(adventure::DataBox::kMaxDecodedSize, 'x') + "\"}"),
        "",
        42,
    };
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.is_string() ? reply.get<std::string>().substr(0, 40) : reply.dump());
        Transfer t;
        t.game->load(4);
        t.game->setFlag("Mine", "kept");
        t.game->save(true);
        t.game->load(1);
        // This flag exists only in memory, so it would be lost if the failed import reloaded or
        // switched the current slot.
        t.game->setFlag("Current", "unsaved");
        const json before = t.w.box(4);
        t.reply = reply;
        Callbacks::Game_ImportSaveSlot(4, "CODE", t.collect());
        t.w.frames(2);
        ASSERT_EQ(t.answers, std::vector<json>{false});
        EXPECT_EQ(t.w.box(4), before);
        EXPECT_EQ(t.game->currentSlotIndex(), 1);
        EXPECT_EQ(t.game->getFlag("Current"), json("unsaved"));
    }
}

}  // namespace
