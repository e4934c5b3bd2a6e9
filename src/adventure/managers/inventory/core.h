#pragma once
// The player's items; its bar view updates every frame. The manager exists from start-up so that its name
// answers; its behaviour arrives with its own issue.
#include "adventure/managers/manager.h"

namespace adventure {

class Inventory : public Manager {
  public:
    Inventory() : Manager("inventory") {}
};

}  // namespace adventure
