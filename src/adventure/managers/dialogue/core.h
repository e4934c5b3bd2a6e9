#pragma once
// Conversations. The manager exists from start-up so that its name answers; its behaviour arrives with
// its own issue.
#include "adventure/managers/manager.h"

namespace adventure {

class Dialogue : public Manager {
  public:
    Dialogue() : Manager("dialogue") {}
};

}  // namespace adventure
