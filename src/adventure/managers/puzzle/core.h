#pragma once
// The puzzle facade. The manager exists from start-up so that its name answers; its behaviour arrives with
// its own issue.
#include "adventure/managers/manager.h"

namespace adventure {

class PuzzleManager : public Manager {
  public:
    PuzzleManager() : Manager("puzzle") {}
};

}  // namespace adventure
