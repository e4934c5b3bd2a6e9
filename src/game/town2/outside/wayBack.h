#pragma once
// A view of the second town that only leads back (the church front): the way back is named as the
// script is made.
#include <string>

#include "adventure/sceneScript.h"

namespace game {

class Town2WayBackScript : public adventure::SceneScript {
  public:
    explicit Town2WayBackScript(const std::string& previousScene);
};

}  // namespace game
