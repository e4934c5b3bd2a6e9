// A data file, configuration or layout that is not valid JSON is reported once on the debug output,
// naming the file and where its parse failed; play goes on without it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "core_support.h"
#include "scene_game_support.h"

namespace {

// The lines of `err` that mention `file`.
std::vector<std::string> linesNaming(const std::string& err, const std::string& file) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < err.size()) {
        size_t end = std::min(err.find('\n', pos), err.size());
        std::string line = err.substr(pos, end - pos);
        if (line.find(file) != std::string::npos) out.push_back(line);
        pos = end + 1;
    }
    return out;
}

const char* kBroken = "{\n  \"hud\": {\n    \"messageDisplayTime\": 3000,,\n  }\n}";

TEST(CoreBadJson, StartUpNamesTheBrokenFileAndWhereOnce) {
    unsetenv("ADVENTURE_QUIET");
    for (const char* file : {"game/config", "game/content/data/game.dat", "game/content/data/scenes.dat"}) {
        SCOPED_TRACE(file);
        coretest::GameWorld w(nlohmann::json::object(), nlohmann::json::object());
        coretest::writeText(w.engine.resources / file, kBroken);
        ::testing::internal::CaptureStderr();
        w.start();
        w.frames(2);
        std::string err = ::testing::internal::GetCapturedStderr();
        auto lines = linesNaming(err, file);
        ASSERT_EQ(lines.size(), 1u) << err;
        EXPECT_NE(lines[0].find("not valid JSON"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("line 3, column 32"), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find("[json.exception"), std::string::npos) << lines[0];
    }
}

TEST(CoreBadJson, ABrokenLayoutIsNamedWithWhere) {
    unsetenv("ADVENTURE_QUIET");
    scenetest::GameScenes g;
    const std::string file = "game/content/layouts/game/room2/scene.layout";
    scenetest::writeText(g.engine.resources / file, "[\n  {\"name\": \"door\"\n]");
    g.enter("room1");
    ::testing::internal::CaptureStderr();
    g.game->changeScene("room2", 0.0);
    g.frames(2);
    std::string err = ::testing::internal::GetCapturedStderr();
    auto lines = linesNaming(err, file);
    ASSERT_EQ(lines.size(), 1u) << err;
    EXPECT_NE(lines[0].find("line 3, column 1"), std::string::npos) << lines[0];
    EXPECT_EQ(g.primaryName(), "game/room2");  // the room is there, with nothing in it
}

}  // namespace
