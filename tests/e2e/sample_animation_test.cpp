// The keyframe table of the game's content, as the running program plays it: the street's bird
// flies between its two places every half second.
#include <nlohmann/json.hpp>
#include <set>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

class SampleAnimation : public ProgramTest {};

TEST_F(SampleAnimation, TheStreetsBirdPlaysItsKeyframesFromTheContentTable) {
    std::string text = kToPlay + "wait 1300\nexpectScene start\n";
    // Five looks a quarter of a second apart span a whole loop of one second, whatever its phase.
    for (int i = 0; i < 5; ++i) text += "dump look" + std::to_string(i) + ".json\nwait 250\n";
    Result r = run({"--script", write("watch.txt", text).string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("animations.dat"), std::string::npos) << r.err;
    std::set<std::pair<float, float>> centres;
    for (int i = 0; i < 5; ++i) {
        json state = json::parse(readFile(dir_ / ("look" + std::to_string(i) + ".json")));
        for (const auto& e : state["elements"]) {
            if (e["name"] != "bird") continue;
            const json& b = e["bounds"];
            ASSERT_EQ(b.size(), 4u);
            centres.insert(
                {(b[0].get<float>() + b[2].get<float>()) / 2, (b[1].get<float>() + b[3].get<float>()) / 2});
        }
    }
    // Only the keyframes' places (content coordinates), and both of them.
    EXPECT_EQ(centres, (std::set<std::pair<float, float>>{{40, 30}, {70, 24}}));
}

}  // namespace
