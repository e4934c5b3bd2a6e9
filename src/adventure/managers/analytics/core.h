#pragma once
// Analytics events and screen names. The manager exists from start-up so that its name answers; its behaviour
// arrives with its own issue.
#include "adventure/managers/manager.h"

namespace adventure {

class Analytics : public Manager {
  public:
    Analytics() : Manager("analytics") {}
};

}  // namespace adventure
