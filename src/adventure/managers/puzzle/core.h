#pragma once
// The puzzle facade's manager. It holds nothing: the puzzles are Game's (rebuilt by the content
// loader on every branch change), and its operations look the puzzle up by id at each call, so
// they never act on a puzzle of a branch left behind.
#include "adventure/managers/manager.h"

namespace adventure {

class PuzzleManager : public Manager {
  public:
    PuzzleManager() : Manager("puzzle") {}
};

}  // namespace adventure
