#pragma once
// The content loader. The manager exists from start-up so that its name answers; its behaviour arrives with
// its own issue.
#include "adventure/managers/manager.h"

namespace adventure {

class Assets : public Manager {
  public:
    Assets() : Manager("assets") {}
};

}  // namespace adventure
