#pragma once
// A hotel view that only leads back (the hall, the register, the table): the way back is named as
// the script is made.
#include <string>

#include "adventure/sceneScript.h"

namespace game {

class HotelWayBackScript : public adventure::SceneScript {
  public:
    explicit HotelWayBackScript(const std::string& previousScene);
};

}  // namespace game
