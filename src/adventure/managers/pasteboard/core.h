#pragma once
// The clipboard. The manager exists from start-up so that its name answers; its behaviour arrives with
// its own issue.
#include "adventure/managers/manager.h"

namespace adventure {

class Pasteboard : public Manager {
  public:
    Pasteboard() : Manager("pasteboard") {}
};

}  // namespace adventure
