#pragma once
// The screen shaker. The manager exists from start-up so that its name answers; its behaviour arrives with
// its own issue.
#include "adventure/managers/manager.h"

namespace adventure {

class Shaker : public Manager {
  public:
    Shaker() : Manager("shaker") {}
};

}  // namespace adventure
