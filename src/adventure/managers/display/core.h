#pragma once
// Display settings. The manager exists from start-up so that its name answers; its behaviour arrives with
// its own issue.
#include "adventure/managers/manager.h"

namespace adventure {

class Display : public Manager {
  public:
    Display() : Manager("display") {}
};

}  // namespace adventure
