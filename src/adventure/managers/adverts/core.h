#pragma once
// Cross-promotion adverts. The manager exists from start-up so that its name answers; its behaviour arrives
// with its own issue.
#include "adventure/managers/manager.h"

namespace adventure {

class Adverts : public Manager {
  public:
    Adverts() : Manager("adverts") {}
};

}  // namespace adventure
