#pragma once
// Sprite sequences registered from the content data. The manager exists from start-up so that its name
// answers; its behaviour arrives with its own issue.
#include "adventure/managers/manager.h"

namespace adventure {

class Sprites : public Manager {
  public:
    Sprites() : Manager("sprites") {}
};

}  // namespace adventure
