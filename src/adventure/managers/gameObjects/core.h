#pragma once
// Game objects; each updates every frame. The manager exists from start-up so that its name answers; its
// behaviour arrives with its own issue.
#include "adventure/managers/manager.h"

namespace adventure {

class GameObjects : public Manager {
  public:
    GameObjects() : Manager("gameObjects") {}
};

}  // namespace adventure
