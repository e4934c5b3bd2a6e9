#pragma once
// The puzzle that the hints screen hands to its steps popup through the flag
// "FrontEnd_CurrentHintPuzzle": its place in the puzzle list with its id and name, so that the
// popup finds the very puzzle the tapped button showed, and nothing when the list has changed.
#include <memory>

namespace adventure {

class Puzzle;

namespace frontend {

void handOverPuzzle(int number, const Puzzle& puzzle);
// The puzzle the flag names, or null (no flag, or no such puzzle in the current list).
std::shared_ptr<Puzzle> handedOverPuzzle();
void clearHandedOverPuzzle();

}  // namespace frontend
}  // namespace adventure
