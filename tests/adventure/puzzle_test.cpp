// Puzzles of a running headless game: every step type against the state it reads, the order-free
// completion rule, the completion flag and its announcement, and the hint texts.
#include "adventure/puzzle.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "adventure/managers/dialogue/core.h"
#include "scene_game_support.h"

using adventure::AdventureEvent;
using adventure::Callbacks;
using adventure::Dialogue;
using adventure::Puzzle;
using nlohmann::json;
using scenetest::GameScenes;

namespace {

// A minimal inventory record shared by the rope and the key. The steps look items up by id, so the
// two can have identical texts and frames.
json item() { return {{"name", "Name"}, {"description", "Description"}, {"frame", 1}}; }

// A game where the rope was picked up, room1 visited and photographed, the flag "lit" set true,
// "open" false and "count" 1, room1's scene flag "lever" true, and the conversation "intro" seen.
struct PuzzleGame : GameScenes {
    // Puzzle and flag events in the order they were announced, starting from the end of the
    // constructor. Tests that count them clear the list between phases.
    std::vector<AdventureEvent> events;
    platform::ListenerId listener = 0;

    // The data files give each negative case something real to miss: "key" is a known item that is
    // never picked up here, and "later" is a known conversation that is never seen. "unknown" in
    // the step table is in no file at all.
    PuzzleGame()
        : GameScenes(
              json::object(),
              {{"game/content/data/inventory.dat", {{"default", {{"rope", item()}, {"key", item()}}}}},
               {"game/content/data/dialogues.dat", {{"intro", json::object()}, {"later", json::object()}}},
               {"adventure/scenes/hud/scene.layout", json::array()}}) {
        enter("room1");
        // A conversation seen in an earlier run comes back with the slot; the rest happens after.
        Callbacks::Game_SetFlag(Dialogue::kViewedFlag, {{"intro", 1}});
        // The viewed flag has to be in place before this announcement, because it stands for state
        // that a loaded slot brings with it.
        adventure::announce(rt().events(), "game", "loaded");
        Callbacks::Inventory_AddItem("rope", true);
        // Taken in room1 with both switches off, so the photo step for room1 in the table below
        // also shows that such a shot counts.
        Callbacks::PhotoAlbum_TakePhoto(false, false);
        frames(2);
        Callbacks::Game_SetFlag("lit", true);
        Callbacks::Game_SetFlag("open", false);
        Callbacks::Game_SetFlag("count", 1);
        // "lever" exists only as a flag of room1. The table asks for it with and without the scene
        // to show that the two kinds of flag are looked up separately.
        Callbacks::Scene_SetFlag("lever", true, "room1");
        // Registered last so that the flags set above leave no events behind; a test can then
        // expect exact counts from an empty list.
        listener = adventure::listenToAdventureEvents(rt().events(), [this](const AdventureEvent& e) {
            if (e.type == "puzzle" || e.type == "flag") events.push_back(e);
        });
    }
    // The listener captures this, so it must go before the events vector does. A destructor's body
    // runs before members and the base are destroyed, so rt() is still usable here.
    ~PuzzleGame() { rt().events().removeListener(listener); }
    // Builds a puzzle directly, without adding it to the game's list. The name matters more than
    // the id here: it forms the completion flag, so "Safe" writes "Puzzle_Safe_Completed". The
    // puzzle receives a pointer to the game's event dispatcher, so declare it after the game and
    // let it be destroyed first.
    Puzzle puzzle(json steps, const std::string& name = "Safe") {
        return Puzzle(1, {{"id", "safe"}, {"name", name}, {"steps", std::move(steps)}}, &rt().events());
    }
};

TEST(Puzzle, EachStepTypeReadsTheStateItNames) {
    PuzzleGame g;
    struct Case {
        json step;
        bool done;
    };
    const Case cases[] = {
        {{{"type", "item"}, {"id", "rope"}}, true},
        {{{"type", "item"}, {"id", "key"}}, false},
        {{{"type", "item"}, {"id", {"key", "rope"}}}, true},  // any one of the list
        {{{"type", "item"}, {"id", {"key"}}}, false},
        {{{"type", "item"}, {"id", 3}}, false},
        {{{"type", "items"}, {"ids", {"rope"}}}, true},
        {{{"type", "items"}, {"ids", {"rope", "key"}}}, false},  // every one of the list
        {{{"type", "items"}, {"ids", json::array()}}, true},
        {{{"type", "flag"}, {"name", "lit"}}, true},  // no value means true
        {{{"type", "flag"}, {"name", "open"}}, false},
        {{{"type", "flag"}, {"name", "open"}, {"value", false}}, true},
        {{{"type", "flag"}, {"name", "never"}, {"value", false}}, false},  // never set is not false
        {{{"type", "flag"}, {"name", "count"}}, false},                    // 1 is not true
        {{{"type", "flag"}, {"name", "count"}, {"value", 1}}, true},
        {{{"type", "flag"}, {"name", "lever"}, {"scene", "room1"}}, true},
        {{{"type", "flag"}, {"name", "lever"}}, false},  // the scene flag is no game flag
        {{{"type", "flag"}, {"name", "lit"}, {"scene", "room1"}}, false},
        {{{"type", "photo"}, {"scene", "room1"}}, true},
        {{{"type", "photo"}, {"scene", "room2"}}, false},
        {{{"type", "scene"}, {"name", "room1"}}, true},
        {{{"type", "scene"}, {"name", "room2"}}, false},
        {{{"type", "scene"}, {"names", {"room1"}}}, true},
        {{{"type", "scene"}, {"names", {"room1", "room2"}}}, false},
        {{{"type", "scene"}, {"names", json::array()}}, true},
        {{{"type", "scene"}}, false},
        {{{"type", "conversation"}, {"id", "intro"}}, true},
        {{{"type", "conversation"}, {"id", "later"}}, false},
        {{{"type", "conversation"}, {"id", "unknown"}}, false},
        {{{"type", "none"}}, true},
        {{{"type", "riddle"}}, false},
        {json::object(), false},
        {"item", false},
    };
    for (const Case& c : cases) {
        // json::array makes the one-element list explicit. Plain braces around a single json value
        // may copy it instead of wrapping it, depending on the compiler.
        Puzzle p = g.puzzle(json::array({c.step}));
        EXPECT_EQ(p.isStepComplete(1), c.done) << c.step.dump();
    }
}

TEST(Puzzle, AFinishedLastStepCompletesThePuzzleWhateverTheEarlierOnes) {
    PuzzleGame g;
    const json done = {{"type", "none"}}, undone = {{"type", "item"}, {"id", "key"}};
    struct Case {
        json steps;
        bool complete;
        int completed;
    };
    // The completed count is separate from completion: the first puzzle is complete with 1 of 3
    // steps done, the second is incomplete with 2 of 3. Code that compares the count with the
    // total would get both wrong.
    const Case cases[] = {
        {{undone, undone, done}, true, 1},
        {{done, done, undone}, false, 2},
        {{done, done, done}, true, 3},
        {json::array(), true, 0},
    };
    for (const Case& c : cases) {
        Puzzle p = g.puzzle(c.steps);
        EXPECT_EQ(p.isComplete(), c.complete) << c.steps.dump();
        EXPECT_EQ(p.getTotalCompletedSteps(), c.completed) << c.steps.dump();
        // Read after isComplete(), which writes the flag. All cases share the name "Safe", so the
        // second one must overwrite the true left by the first with false, not merely leave the
        // flag alone.
        EXPECT_EQ(Callbacks::Game_GetFlag("Puzzle_Safe_Completed"), c.complete) << c.steps.dump();
    }
    // Progress is read, never held: the key picked up now finishes the second puzzle.
    Puzzle p = g.puzzle({done, done, undone});
    EXPECT_FALSE(p.isComplete());
    // Must stay after the loop: once the key is held, the step called undone is finished, and the
    // expectations of the table no longer hold.
    Callbacks::Inventory_AddItem("key", true);
    EXPECT_TRUE(p.isComplete());
}

TEST(Puzzle, EveryQueryWritesTheFlagSilentlyAndAnnouncesThePuzzle) {
    PuzzleGame g;
    Puzzle p = g.puzzle({{{"type", "none"}}});
    // Nothing changes between the two queries, yet each one announces the puzzle. Listeners
    // therefore cannot take an event as a sign that the state has just changed.
    p.isComplete();
    p.isComplete();
    // The listener also records flag events, so a flag write that announced itself would push the
    // count above 2.
    ASSERT_EQ(g.events.size(), 2u) << "two puzzle events and no flag change";
    for (const auto& e : g.events) {
        EXPECT_TRUE(e.is("puzzle", "complete"));
        EXPECT_EQ(e.payload.value("puzzle", ""), "Safe");
    }
    g.events.clear();
    Puzzle q = g.puzzle({{{"type", "item"}, {"id", "key"}}}, "Door");
    EXPECT_FALSE(q.isComplete());
    ASSERT_EQ(g.events.size(), 1u);
    EXPECT_TRUE(g.events[0].is("puzzle", "incomplete"));
    EXPECT_EQ(Callbacks::Game_GetFlag("Puzzle_Door_Completed"), false);
    // Marking sets the flag without looking at the steps; the key is still missing. The mark is
    // not lasting either: another isComplete() would write false over it, as the second case of
    // the previous test does.
    q.markComplete();
    EXPECT_EQ(Callbacks::Game_GetFlag("Puzzle_Door_Completed"), true);
    EXPECT_EQ(q.getCompletionFlagName(), "Puzzle_Door_Completed");
    // The optional argument goes between the puzzle's name and the "Completed" ending.
    EXPECT_EQ(q.getCompletionFlagName("A"), "Puzzle_Door_A_Completed");
}

TEST(Puzzle, StepsCountFromOneAndCarryTheHintScreensTexts) {
    PuzzleGame g;
    Puzzle p = g.puzzle({{{"type", "scene"}, {"name", "room1"}, {"text", "Hint_Safe_1"}},
                         {{"type", "none"},
                          {"text", "Hint_Safe_2"},
                          {"substep", "Hint_Safe_2_More"},
                          {"substepButton", "Hint_Safe_2_Button"}}});
    EXPECT_EQ(p.getTotalSteps(), 2u);
    EXPECT_EQ(p.getStepType(1), "scene");
    // None is a step type of its own, a step that is always done. It is not the same as the
    // nullopt returned when there is no such step or it has no type.
    EXPECT_EQ(p.getStepType(2), Puzzle::Step::None);
    EXPECT_EQ(p.getStepText(1), "Hint_Safe_1");
    EXPECT_FALSE(p.hasSubstep(1));
    EXPECT_EQ(p.getSubstepButtonText(1), std::nullopt);
    EXPECT_TRUE(p.hasSubstep(2));
    EXPECT_EQ(p.getSubstep(2), "Hint_Safe_2_More");
    EXPECT_EQ(p.getSubstepButtonText(2), "Hint_Safe_2_Button");
    // With two steps, 0 catches a caller counting from zero, 3 is the first number past the end,
    // and -1 would become a huge index if converted to unsigned unchecked.
    for (int beyond : {0, 3, -1}) {
        EXPECT_EQ(p.getStepType(beyond), std::nullopt) << beyond;
        EXPECT_FALSE(p.isStepComplete(beyond)) << beyond;
        EXPECT_FALSE(p.hasSubstep(beyond)) << beyond;
        EXPECT_EQ(p.getStepText(beyond), std::nullopt) << beyond;
    }
    // Built with neither a "steps" entry nor an event dispatcher: both may be left out, and
    // isComplete() still answers. The index is the constructor's first argument, unrelated to the
    // id.
    Puzzle bare(4, {{"id", 7}, {"name", "Bare"}});
    EXPECT_EQ(bare.getIndex(), 4);
    EXPECT_EQ(bare.getID(), 7);
    EXPECT_EQ(bare.getTotalSteps(), 0u);
    EXPECT_TRUE(bare.isComplete()) << "a puzzle without steps is complete";
}

// A player who turned the flash or the fly-in off still completes photo steps: every stored shot
// counts, the slot's save image does not.
TEST(Puzzle, APhotoStepCountsEveryShotButTheSaveImage) {
    // The fixture has already photographed room1, so the test needs a room with no stored shot.
    PuzzleGame g;
    g.enter("room2");
    Puzzle p = g.puzzle({{{"type", "photo"}, {"scene", "room2"}}});
    Callbacks::PhotoAlbum_TakePhoto(false, false, "saveImage.jpg", {}, true);
    g.frames(2);
    EXPECT_FALSE(p.isStepComplete(1));
    // A scene without a photo answers null, not false, so a caller comparing the answer with false
    // would miss it.
    EXPECT_EQ(Callbacks::PhotoAlbum_HasPhotoBeenTakenInScene("room2"), json());
    Callbacks::PhotoAlbum_TakePhoto(true, true);
    g.frames(2);
    EXPECT_TRUE(p.isStepComplete(1));
    EXPECT_EQ(Callbacks::PhotoAlbum_HasPhotoBeenTakenInScene("room2"), true);
}

// A step its data leaves unable to test what was meant says so once, when the puzzle is built, and
// not again on every query of the hint screens; a well-formed step of each type says nothing.
TEST(Puzzle, AMalformedStepIsReportedOnceAsThePuzzleIsBuilt) {
    // The test reads the reports from stderr, so the variable is cleared first, before the game
    // starts or a puzzle is built.
    unsetenv("ADVENTURE_QUIET");
    PuzzleGame g;
    struct Case {
        json step;
        const char* says;  // nullptr: well-formed
    };
    // Well-formed is about the data, not the outcome: the "lit" step for room1 is unfinished but
    // silent. An empty list is an error for "item", where any one of none can never be held, but
    // fine for "items", where every one of none is. A single bad entry, as in {"room1", 2}, spoils
    // the whole "names" list.
    const Case cases[] = {
        {{{"type", "item"}, {"id", "rope"}}, nullptr},
        {{{"type", "item"}, {"id", {"key", "rope"}}}, nullptr},
        {{{"type", "items"}, {"ids", json::array()}}, nullptr},
        {{{"type", "flag"}, {"name", "lit"}, {"value", false}, {"scene", "room1"}}, nullptr},
        {{{"type", "photo"}, {"scene", "room1"}}, nullptr},
        {{{"type", "scene"}, {"names", {"room1"}}}, nullptr},
        {{{"type", "conversation"}, {"id", "intro"}}, nullptr},
        {{{"type", "none"}, {"text", "Hint"}}, nullptr},
        {"item", "is not a record"},
        {{{"text", "Hint"}}, "has no type"},
        {{{"type", "riddle"}}, "unknown type \"riddle\""},
        {{{"type", "item"}, {"id", 3}}, "\"id\""},
        {{{"type", "item"}, {"id", json::array()}}, "\"id\""},
        {{{"type", "items"}, {"ids", "rope"}}, "\"ids\""},
        {{{"type", "flag"}}, "\"name\""},
        {{{"type", "flag"}, {"name", "lit"}, {"scene", 2}}, "scene"},
        {{{"type", "photo"}}, "\"scene\""},
        {{{"type", "scene"}}, "neither"},
        {{{"type", "scene"}, {"names", {"room1", 2}}}, "neither"},
        {{{"type", "conversation"}, {"id", 7}}, "\"id\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step.dump());
        ::testing::internal::CaptureStderr();
        // Capturing starts before this line because the report is made during construction. The
        // step under test comes second, behind a harmless one, so the message must name the right
        // step, counted from one. The queries that follow run inside the capture, where a repeated
        // report would show up as a second line.
        Puzzle p = g.puzzle({{{"type", "none"}}, c.step}, "Lock");
        p.isStepComplete(2);
        p.isComplete();
        p.getTotalCompletedSteps();
        // Ends the capture before any check or continue, since only one can be active at a time
        // and the next case starts its own.
        const std::string err = ::testing::internal::GetCapturedStderr();
        if (!c.says) {
            EXPECT_EQ(err, "");
            continue;
        }
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("puzzle \"Lock\": step 2 "), std::string::npos) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
    // A type that is not a string, such as 3, is treated like a missing one.
    Puzzle untyped = g.puzzle({{{"text", "Hint"}}, {{"type", 3}}});
    EXPECT_EQ(untyped.getStepType(1), std::nullopt) << "a step without a type has none";
    EXPECT_EQ(untyped.getStepType(2), std::nullopt);
    ::testing::internal::CaptureStderr();
    // "steps" holding a string is reported once for the whole puzzle, with no step number, and the
    // puzzle is left with no steps.
    Puzzle odd(1, {{"name", "Odd"}, {"steps", "none"}});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("puzzle \"Odd\": its steps are not a list"), std::string::npos) << err;
    EXPECT_EQ(odd.getTotalSteps(), 0u);
}

}  // namespace
