// The puzzle facade of a running headless game: each operation on the first puzzle of an id, and
// an id with no puzzle, which changes and announces nothing.
#include <gtest/gtest.h>

#include "adventure/puzzle.h"
#include "scene_game_support.h"

using adventure::AdventureEvent;
using adventure::Callbacks;
using nlohmann::json;
using scenetest::GameScenes;

namespace {

// Two puzzles of the id "safe" (the first one counts) and one of the id 7; "lit" and "open" are
// the flags their steps read.
struct FacadeGame : GameScenes {
    std::vector<std::string> events;  // "type/phase puzzle" of puzzles and flags
    platform::ListenerId listener = 0;

    FacadeGame() {
        enter("room1");
        Callbacks::Game_ClearPuzzles();
        auto flag = [](const char* name) { return json{{"type", "flag"}, {"name", name}}; };
        Callbacks::Game_AddPuzzle(1,
                                  {{"id", "safe"}, {"name", "Safe"}, {"steps", {flag("lit"), flag("open")}}});
        Callbacks::Game_AddPuzzle(2, {{"id", "safe"}, {"name", "Shadow"}, {"steps", json::array()}});
        Callbacks::Game_AddPuzzle(3, {{"id", 7}, {"name", "Seven"}, {"steps", {flag("lit")}}});
        listener = adventure::listenToAdventureEvents(rt().events(), [this](const AdventureEvent& e) {
            if (e.type == "puzzle" || e.type == "flag")
                events.push_back(e.type + "/" + e.phase + " " + e.payload.value("puzzle", ""));
        });
    }
    ~FacadeGame() { rt().events().removeListener(listener); }
};

TEST(PuzzleFacade, EachOperationActsOnTheFirstPuzzleOfTheId) {
    FacadeGame g;
    EXPECT_EQ(Callbacks::Puzzle_IsStepComplete("safe", 1), false);
    EXPECT_EQ(Callbacks::Puzzle_IsComplete("safe"), false) << "not Shadow, which has no steps";
    EXPECT_EQ(Callbacks::Game_GetFlag("Puzzle_Safe_Completed"), false);

    Callbacks::Game_SetFlag("lit", true);
    EXPECT_EQ(Callbacks::Puzzle_IsStepComplete("safe", 1), true);
    EXPECT_EQ(Callbacks::Puzzle_IsStepComplete("safe", 2), false);
    EXPECT_EQ(Callbacks::Puzzle_IsStepComplete("safe", 3), false) << "no such step";
    EXPECT_EQ(Callbacks::Puzzle_IsComplete(7), true) << "ids are matched exactly";
    EXPECT_EQ(Callbacks::Puzzle_IsComplete("7"), json());

    g.events.clear();
    Callbacks::Puzzle_MarkComplete("safe");
    EXPECT_EQ(Callbacks::Game_GetFlag("Puzzle_Safe_Completed"), true);
    Callbacks::Puzzle_MarkIncomplete("safe");
    EXPECT_EQ(Callbacks::Game_GetFlag("Puzzle_Safe_Completed"), false);
    EXPECT_EQ(g.events, (std::vector<std::string>{"puzzle/complete Safe", "puzzle/incomplete Safe"}))
        << "the flag is written silently";
    EXPECT_EQ(Callbacks::Game_GetFlag("Puzzle_Shadow_Completed"), json());
}

TEST(PuzzleFacade, AnIdWithNoPuzzleChangesNothing) {
    FacadeGame g;
    for (const json& id : {json("door"), json(), json(1)}) {
        SCOPED_TRACE(id.dump());
        EXPECT_EQ(Callbacks::Puzzle_IsComplete(id), json());
        EXPECT_EQ(Callbacks::Puzzle_IsStepComplete(id, 1), json());
        Callbacks::Puzzle_MarkComplete(id);
        Callbacks::Puzzle_MarkIncomplete(id);
    }
    EXPECT_TRUE(g.events.empty());
    // After a branch change the content loader builds the list again: the facade finds the new one.
    Callbacks::Game_ClearPuzzles();
    EXPECT_EQ(Callbacks::Puzzle_IsComplete("safe"), json());
}

}  // namespace
