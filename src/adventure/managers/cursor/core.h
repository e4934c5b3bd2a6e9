#pragma once
// The custom mouse cursor; raised above everything every frame. The manager exists from start-up so that its
// name answers; its behaviour arrives with its own issue.
#include "adventure/managers/manager.h"

namespace adventure {

class Cursor : public Manager {
  public:
    Cursor() : Manager("cursor") {}
};

}  // namespace adventure
