#pragma once
// Particle effects. The manager exists from start-up so that its name answers; its behaviour arrives with
// its own issue.
#include "adventure/managers/manager.h"

namespace adventure {

class Effects : public Manager {
  public:
    Effects() : Manager("effects") {}
};

}  // namespace adventure
