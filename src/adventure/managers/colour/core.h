#pragma once
// Named colours. The manager exists from start-up so that its name answers; its behaviour arrives with
// its own issue.
#include "adventure/managers/manager.h"

namespace adventure {

class Colour : public Manager {
  public:
    Colour() : Manager("colour") {}
};

}  // namespace adventure
