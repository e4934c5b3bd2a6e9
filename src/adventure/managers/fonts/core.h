#pragma once
// Fonts registered from the content data. The manager exists from start-up so that its name answers; its
// behaviour arrives with its own issue.
#include "adventure/managers/manager.h"

namespace adventure {

class Fonts : public Manager {
  public:
    Fonts() : Manager("fonts") {}
};

}  // namespace adventure
