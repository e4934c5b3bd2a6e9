// The game's hints screen through its own program: a new game's pages of puzzles with nothing done
// but the pure hints, the same pages after some progress (the finished puzzles ticked, the others
// counting their done steps), and a puzzle's steps in the popup, ticked where done.
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

class GameHints : public GameProgramTest {
  protected:
    // The shown text of a label of the dump, or null; "visible" for any element's state.
    static json hintsElement(const json& dump, const std::string& name) {
        for (const auto& e : dump["elements"])
            if (e.value("name", "") == name) return e;
        return nullptr;
    }
    static json shownText(const json& dump, const std::string& name) {
        const json e = hintsElement(dump, name);
        return e.is_object() ? e.value("text", json()) : json();
    }
    static bool shown(const json& dump, const std::string& name) {
        const json e = hintsElement(dump, name);
        return e.is_object() && e.value("visible", false) && e.value("alpha", 1.0) > 0;
    }

    // The puzzles of the game's data, in order.
    json gamePuzzles() {
        return json::parse(readFile(resources_ / "game/content/data/puzzles.dat"))["default"];
    }
};

const std::string kOpenHints =
    "tapHud hints\n"
    "waitUntil scene hints 2000\n"
    "wait 400\n";

TEST_F(GameHints, ANewGameShowsOnlyThePureHintsDone) {
    const json puzzles = gamePuzzles();
    ASSERT_GE(puzzles.size(), 30u) << "one puzzle per lock and chain of the story";
    const size_t pages = (puzzles.size() + 2) / 3;
    expectPlays("fresh",
                at("outsideSaloon") + kOpenHints + "dump first.json\nkey left\nwait 700\ndump last.json\n");

    // A step counts as done from the start only when it is a pure hint.
    auto doneAtStart = [](const json& puzzle) {
        int done = 0;
        for (const auto& step : puzzle["steps"]) done += step["type"] == "none" ? 1 : 0;
        return std::to_string(done) + " / " + std::to_string(puzzle["steps"].size());
    };
    json first = json::parse(readFile(dir_ / "first.json"));
    EXPECT_EQ(shownText(first, "pageCountText"), "1 of " + std::to_string(pages));
    EXPECT_EQ(shownText(first, "hint1Text"), "1 / 5") << "the mule's first step is the wagon's poster";
    for (int k = 1; k <= 3; ++k) {
        const std::string slot = "hint" + std::to_string(k);
        EXPECT_EQ(shownText(first, slot + "Text"), doneAtStart(puzzles[static_cast<size_t>(k - 1)])) << slot;
        EXPECT_FALSE(shown(first, slot + "Tick")) << slot;
    }

    // The left arrow wraps to the last page, whose buttons show the last puzzles, the rest hidden.
    json last = json::parse(readFile(dir_ / "last.json"));
    EXPECT_EQ(last["flags"]["FrontEnd_CurrentHintPage"], pages);
    const size_t onLast = puzzles.size() - (pages - 1) * 3;
    for (size_t k = 1; k <= 3; ++k) {
        const std::string slot = "hint" + std::to_string(k);
        if (k <= onLast)
            EXPECT_EQ(shownText(last, slot + "Text"), doneAtStart(puzzles[(pages - 1) * 3 + k - 1])) << slot;
        else
            EXPECT_FALSE(shown(last, slot + "Text")) << slot;
    }
}

// The mule got, the hatch open, the seal found: the first two puzzles are done (the mule by its last
// step, though its talk was never held), the canteen counts one step of four, and its popup ticks
// only that step; the mule's pure hint shows no tick, though it counts.
TEST_F(GameHints, ProgressTicksPuzzlesAndTheirStepsInThePopup) {
    const std::string progress =
        "setFlag CarrotsPulled true\ngiveItem carrots\nsetFlag MuleRented true\ngiveItem mule\n"
        "setFlag AlleyHatchOpened true\ngiveItem rubberSeal\n";
    expectPlays("progress", at("outsideSaloon", progress) + kOpenHints + R"(dump page.json
tapElement hint 3
wait 700
expectFlag FrontEnd_CurrentHintPuzzle {"id": "canteen", "name": "Canteen", "number": 3}
expectHidden tick
expectHidden previousStep
expectHidden showSubstep
key right
wait 700
expectVisible tick
expectVisible showSubstep
tapElement showSubstep
wait 100
screenshot seal.png
key right
wait 700
expectHidden tick
expectVisible nextStep
key right
wait 700
expectHidden tick
expectHidden nextStep
expectVisible previousStep
tapElement close
wait 400
expectFlag FrontEnd_CurrentHintPuzzle null
tapElement hint 1
wait 700
expectFlag FrontEnd_CurrentHintPuzzle {"id": "mule", "name": "Mule", "number": 1}
expectHidden tick
key right
wait 700
expectHidden tick
key right
wait 700
expectVisible tick
)");
    json page = json::parse(readFile(dir_ / "page.json"));
    EXPECT_EQ(shownText(page, "hint1Text"), "5 / 5");
    EXPECT_TRUE(shown(page, "hint1Tick"));
    EXPECT_EQ(shownText(page, "hint2Text"), "3 / 3");
    EXPECT_TRUE(shown(page, "hint2Tick"));
    EXPECT_EQ(shownText(page, "hint3Text"), "1 / 4");
    EXPECT_FALSE(shown(page, "hint3Tick"));
    EXPECT_TRUE(fs::exists(dir_ / "seal.png"));
}

}  // namespace
