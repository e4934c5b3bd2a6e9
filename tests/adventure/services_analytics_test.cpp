// Analytics of a running headless game: which configurations report at all, what the local log of
// a provider holds for screen views and events (and never the settings), and the log's size limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "adventure/managers/analytics/core.h"
#include "adventure/managers/analytics/eventLog.h"
#include "scene_game_support.h"

using adventure::AnalyticsLog;
using adventure::Callbacks;
using nlohmann::json;
using scenetest::GameScenes;

namespace {

// A game whose `game` section holds `analytics` (none when null), built for `store`.
struct AnalyticsGame : GameScenes {
    // A null `analytics` leaves the default record empty, so the game finds no such key at all.
    // Other values go in as they are, which is how a plain text or a half-filled record gets into
    // the game's settings.
    explicit AnalyticsGame(const json& analytics, const std::string& store = "desktop")
        : GameScenes(
              {{"build", {{"targetAppStore", store}}}},
              {{"game/content/data/game.dat",
                {{"default", analytics.is_null() ? json::object() : json{{"analytics", analytics}}}}}}) {}
    std::filesystem::path logFile() const { return engine.documents / AnalyticsLog::kFile; }
    // Reads the log as raw bytes. With no log file the stream fails to open and the result is an
    // empty string, so a search for a secret would pass on nothing; the tests therefore assert a
    // line count first.
    std::string logText() const {
        std::ifstream in(logFile(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Parsing is told not to throw: a line that is not JSON stays in the list as a discarded value
    // and still counts as a line.
    std::vector<json> lines() const {
        std::vector<json> out;
        std::istringstream in(logText());
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line, nullptr, false));
        return out;
    }
};

// The key map names one store, `desktop`, so the same record is complete for that store and
// incomplete for `steam`.
const json kFlurry = {{"provider", "flurry"}, {"apiKey", {{"desktop", "FLURRY-SECRET-KEY"}}}};
const json kGoogle = {{"provider", "google"}, {"appName", "Adventure"}, {"trackingID", "UA-SECRET-1"}};

TEST(Analytics, OnlyACompletelyConfiguredProviderReports) {
    struct Case {
        const char* what;
        json analytics;
        std::string store;
        bool reports;
    };
    const Case cases[] = {
        {"no analytics record", nullptr, "desktop", false},
        {"no provider", {{"appName", "Adventure"}}, "desktop", false},
        {"flurry with a key for the store", kFlurry, "desktop", true},
        {"flurry without a key for the store", kFlurry, "steam", false},
        {"flurry with no key map", {{"provider", "flurry"}, {"apiKey", "one key"}}, "desktop", false},
        {"google with name and tracking id", kGoogle, "desktop", true},
        {"google without a tracking id",
         {{"provider", "google"}, {"appName", "Adventure"}},
         "desktop",
         false},
        {"a provider this build does not know", {{"provider", "mixpanel"}}, "desktop", false},
        {"analytics that is no record", "flurry", "desktop", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs a game and a documents folder of its own, since the log of an earlier
        // reporting case would make a silent one seem to report.
        AnalyticsGame g(c.analytics, c.store);
        g.enter("room1");
        // Sent in the silent cases too, so that a missing log shows the event was dropped and not
        // that nothing was reported.
        Callbacks::Analytics_LogEvent({"opened", json{{"door", 1}}});
        EXPECT_EQ(g.game->getManager<adventure::Analytics>("analytics")->reporting(), c.reports);
        EXPECT_EQ(std::filesystem::exists(g.logFile()), c.reports);
    }
}

TEST(Analytics, ScreenViewsAndEventsGoToTheLogAsEachServiceTakesThemButNotTheSettings) {
    {
        // The braces end this game before the next is built; the static callbacks do not say which
        // game they mean.
        AnalyticsGame g(kFlurry);
        g.enter("room1");
        g.enter("room2");
        Callbacks::Analytics_LogEvent({"itemUsed", json{{"item", "key"}}, true});
        auto lines = g.lines();
        // Two rooms and the event make three. Further scene views may be logged as well, so the
        // count is a lower bound and the loop keeps just the names that begin with "room".
        ASSERT_GE(lines.size(), 3u);
        // Every scene view is Flurry's event "screen"; the rooms come by their alias.
        std::vector<std::string> rooms;
        for (const auto& l : lines) {
            EXPECT_EQ(l.value("provider", ""), "flurry");
            EXPECT_TRUE(l["time"].is_number_integer());
            // The last line is the event sent by hand, with three parts where a screen view has
            // two. Its provider and time are checked before leaving the loop. Comparing addresses
            // works because `l` is a reference into `lines`.
            if (&l == &lines.back()) break;
            ASSERT_EQ(l["event"].size(), 2u) << l.dump();
            EXPECT_EQ(l["event"][0], "screen");
            std::string name = l["event"][1].value("screenName", "");
            if (name.rfind("room", 0) == 0) rooms.push_back(name);
        }
        EXPECT_EQ(rooms, (std::vector<std::string>{"room1", "room2"}));
        EXPECT_EQ(lines.back()["event"], json::parse(R"(["itemUsed", {"item": "key"}, true])"))
            << "passed unchanged";
        EXPECT_EQ(g.logText().find("FLURRY-SECRET-KEY"), std::string::npos);
    }
    {
        AnalyticsGame g(kGoogle);
        g.enter("room1");
        Callbacks::Analytics_LogScreenName("line\nbreak \"quoted\"");
        auto lines = g.lines();
        ASSERT_GE(lines.size(), 2u);
        auto room = std::find_if(lines.begin(), lines.end(),
                                 [](const json& l) { return l.value("screenName", "") == "room1"; });
        ASSERT_NE(room, lines.end());
        // The time varies from run to run, so it is copied from the record itself. Comparing the
        // whole object also makes an extra field, such as the app name, fail the test.
        EXPECT_EQ(*room, json({{"time", (*room)["time"]}, {"provider", "google"}, {"screenName", "room1"}}));
        // `lines()` splits at raw line breaks. An unescaped break in the name would cut this
        // record in two, and the last line would not parse back to the full text.
        EXPECT_EQ(lines.back()["screenName"], "line\nbreak \"quoted\"") << "one line, whatever the text";
        EXPECT_EQ(g.logText().find("UA-SECRET-1"), std::string::npos);
        EXPECT_EQ(g.logText().find("Adventure"), std::string::npos);
    }
}

TEST(Analytics, AFullLogMakesWayForANewOne) {
    AnalyticsGame g(kGoogle);
    // Exactly the limit, not a byte more: a log that has reached `kMaxBytes` already counts as
    // full.
    std::string full(AnalyticsLog::kMaxBytes, 'x');
    testsupport::writeText(g.logFile(), full);
    Callbacks::Analytics_LogScreenName("street");
    EXPECT_EQ(std::filesystem::file_size(g.engine.documents / AnalyticsLog::kOldFile), full.size());
    // The entry that found the log full is the sole line of the new file. The filler is not JSON,
    // so a remnant of it would show here.
    auto lines = g.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["screenName"], "street");
}

}  // namespace
