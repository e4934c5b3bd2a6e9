#pragma once
// The newsletter sign-up. The manager exists from start-up so that its name answers; its behaviour arrives
// with its own issue.
#include "adventure/managers/manager.h"

namespace adventure {

class Signup : public Manager {
  public:
    Signup() : Manager("signup") {}
};

}  // namespace adventure
