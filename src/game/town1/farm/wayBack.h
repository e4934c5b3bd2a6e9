#pragma once
// A view of the house's grounds that only leads back (the house front, the tranquilizer, the open
// tree hole): the way back is named as the script is made.
#include <string>

#include "adventure/sceneScript.h"

namespace game {

class FarmWayBackScript : public adventure::SceneScript {
  public:
    explicit FarmWayBackScript(const std::string& previousScene);
};

}  // namespace game
