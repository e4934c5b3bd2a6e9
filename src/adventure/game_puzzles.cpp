#include "adventure/game.h"

namespace adventure {

void Game::addPuzzle(int index, const json& record) {
    puzzles_.push_back(std::make_shared<Puzzle>(index, record, &events()));
}

PuzzlePtr Game::getPuzzle(const json& id) const {
    if (id.is_null()) return nullptr;  // a record without an id is found by no id
    for (const auto& puzzle : puzzles_)
        if (puzzle->getID() == id) return puzzle;
    return nullptr;
}

}  // namespace adventure
