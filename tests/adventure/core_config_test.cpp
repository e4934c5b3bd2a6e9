/*
 * Tests how data keyed by branch is combined, and how Config builds its "game" section from such
 * data. The defaults come first and the current branch is laid over them or appended to them,
 * depending on the function. Config asks a callback for the branch and rebuilds on a
 * "branch"/"set" announcement, so a test changes the branch first and announces it afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "adventure/adventureEvent.h"
#include "adventure/config.h"
#include "adventure/managers/branch/branchData.h"
#include "core_support.h"

using adventure::Config;
namespace branchData = adventure::branchData;
using nlohmann::json;

namespace {

// Replacement works on top-level keys and does not go deeper: on "b" the audio entry becomes {"x":
// 3} and the default's "y" is gone. A branch that is unknown, or whose value is not an object,
// gives the defaults alone.
TEST(CoreBranchData, TheBranchLaysItsEntriesOverTheDefaultsWhole) {
    const json file = {
        {"default", {{"fps", 60}, {"name", "A"}, {"audio", {{"x", 1}, {"y", 2}}}}},
        {"b", {{"name", "B"}, {"audio", {{"x", 3}}}}},
        {"odd", 5},
    };
    struct Case {
        const char* branch;
        json expected;
    };
    const Case cases[] = {
        {"default", {{"fps", 60}, {"name", "A"}, {"audio", {{"x", 1}, {"y", 2}}}}},
        {"b", {{"fps", 60}, {"name", "B"}, {"audio", {{"x", 3}}}}},
        {"c", {{"fps", 60}, {"name", "A"}, {"audio", {{"x", 1}, {"y", 2}}}}},
        {"odd", {{"fps", 60}, {"name", "A"}, {"audio", {{"x", 1}, {"y", 2}}}}},
    };
    for (const auto& c : cases) EXPECT_EQ(branchData::merged(file, c.branch), c.expected) << c.branch;

    // The result is an object even when the file is null or a list, and a file without defaults
    // gives the branch's own entries.
    EXPECT_EQ(branchData::merged(json(), "b"), json::object());
    EXPECT_EQ(branchData::merged(json::array(), "b"), json::object());
    EXPECT_EQ(branchData::merged({{"b", {{"only", 1}}}}, "b"), json({{"only", 1}}));
}

TEST(CoreBranchData, SectionsAreCombinedOneByOne) {
    const json scenes = {
        {"default",
         {{"aliases", {{"bank", "town1/bank"}, {"hotel", "town1/hotel"}}}, {"names", {{"bank", "K"}}}}},
        {"b", {{"aliases", {{"bank", "town2/bank"}}}}},
    };
    // Here the merge happens inside the section, so "hotel" survives beside the branch's "bank";
    // merged() would have replaced the aliases as a whole.
    EXPECT_EQ(branchData::mergedSection(scenes, "b", "aliases"),
              json({{"bank", "town2/bank"}, {"hotel", "town1/hotel"}}));
    EXPECT_EQ(branchData::mergedSection(scenes, "b", "names"), json({{"bank", "K"}}));
    EXPECT_EQ(branchData::mergedSection(scenes, "default", "missing"), json::object());
}

TEST(CoreBranchData, ListsAreAppendedWithTheirOwnPositions) {
    const json puzzles = {
        {"default", {{{"id", "p1"}}, {{"id", "p2"}}}},
        {"b", {{{"id", "q1"}}}},
    };
    // The first half of each pair is the entry's place in its own branch's list, counted from 1,
    // so q1 has 1 and not 3. Asking for "default" does not add its list twice.
    auto onB = branchData::appendedLists(puzzles, "b");
    ASSERT_EQ(onB.size(), 3u);
    EXPECT_EQ(onB[0], std::make_pair(1, json({{"id", "p1"}})));
    EXPECT_EQ(onB[1], std::make_pair(2, json({{"id", "p2"}})));
    EXPECT_EQ(onB[2], std::make_pair(1, json({{"id", "q1"}})));
    EXPECT_EQ(branchData::appendedLists(puzzles, "default").size(), 2u);
    EXPECT_EQ(branchData::appendedLists(puzzles, "none").size(), 2u);
}

// The branch callback captures this, so the bench must stay in place and outlive the Config it
// makes. A null argument to make() writes no file, which leaves a file absent or as the test wrote
// it before.
struct ConfigBench {
    coretest::TempFiles t;
    platform::EventBus bus;
    std::string branch = "default";
    std::unique_ptr<Config> make(const json& config, const json& gameData) {
        if (!config.is_null()) coretest::writeText(t.res() / "game/config", config.dump());
        if (!gameData.is_null()) coretest::writeText(t.res() / "game/content/data/game.dat", gameData.dump());
        return std::make_unique<Config>(t.files, bus, [this] { return branch; });
    }
};

TEST(CoreConfig, TheGameSectionComesFromTheGameDataNotTheConfigFile) {
    ConfigBench b;
    auto config =
        b.make({{"game", {{"fromConfig", true}}}, {"hud", {{"a", 1}}}, {"showPlayedBeforePopup", true}},
               {{"default", {{"name", "A"}, {"fps", 60}}}});
    EXPECT_EQ(config->getValue("game"), json({{"name", "A"}, {"fps", 60}}));
    EXPECT_EQ(config->getValue("hud"), json({{"a", 1}}));
    EXPECT_EQ(config->getValue("showPlayedBeforePopup"), json(true));
    EXPECT_TRUE(config->getValue("missing").is_null());
    EXPECT_EQ(config->gameData(), json({{"default", {{"name", "A"}, {"fps", 60}}}}));
}

TEST(CoreConfig, MissingOrBrokenFilesGiveEmptySectionsAndTheDefaultTransitionTime) {
    ConfigBench b;
    // Written before make(), whose null arguments leave this text in place and game.dat absent.
    // The "game" section is then an empty object, while any other unknown section reads as null.
    coretest::writeText(b.t.res() / "game/config", "{ broken");
    auto config = b.make(nullptr, nullptr);
    EXPECT_EQ(config->getValue("game"), json::object());
    EXPECT_TRUE(config->getValue("hud").is_null());
    EXPECT_EQ(config->getValue("sceneTransitionTime"), json(500));
    EXPECT_EQ(config->sceneTransitionTime(), 500);
}

TEST(CoreConfig, ABranchChangeRebuildsTheGameSectionOnly) {
    ConfigBench b;
    auto config = b.make(json::object(), {{"default", {{"name", "A"}, {"sceneTransitionTime", 300}}},
                                          {"b", {{"name", "B"}, {"sceneTransitionTime", 900}}}});
    EXPECT_EQ(config->getValue("sceneTransitionTime"), json(300));
    // The section is handed out for writing, so this changes the Config's own copy; the rebuild
    // below discards it.
    config->section("game")["camera"] = {{"enabled", false}};  // a default written at start-up

    b.branch = "b";
    adventure::announce(b.bus, "branch", "set", {{"branch", "b"}});
    EXPECT_EQ(config->getValue("game")["name"], json("B"));
    EXPECT_FALSE(config->getValue("game").contains("camera"));
    // Branch "b" asks for 900, but the time taken when the Config was built stays.
    EXPECT_EQ(config->getValue("sceneTransitionTime"), json(300));

    // Other announcements change nothing.
    b.branch = "default";
    adventure::announce(b.bus, "game", "loaded", {{"index", 0}});
    EXPECT_EQ(config->getValue("game")["name"], json("B"));
}

}  // namespace
