/*
 * Lets callers mark and query puzzles by id: every operation goes through puzzleOf, which finds
 * the puzzle afresh, and quietly does nothing or returns null when there is none.
 */
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/puzzle/core.h"
#include "adventure/puzzle.h"

namespace adventure {

using json = nlohmann::json;

namespace {

// The first puzzle of that id, reached only while the manager exists.
PuzzlePtr puzzleOf(const json& id) {
    if (!Game::runningManager<PuzzleManager>("puzzle")) return nullptr;
    return Callbacks::Game_GetPuzzle(id);
}

}  // namespace

void Callbacks::Puzzle_MarkComplete(const json& id) {
    if (auto p = puzzleOf(id)) p->markComplete();
}

void Callbacks::Puzzle_MarkIncomplete(const json& id) {
    if (auto p = puzzleOf(id)) p->markIncomplete();
}

// Null means that no puzzle was found, false that it was found and is not complete.
json Callbacks::Puzzle_IsComplete(const json& id) {
    auto p = puzzleOf(id);
    return p ? json(p->isComplete()) : json();
}

json Callbacks::Puzzle_IsStepComplete(const json& id, int step) {
    auto p = puzzleOf(id);
    return p ? json(p->isStepComplete(step)) : json();
}

}  // namespace adventure
