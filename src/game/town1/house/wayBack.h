#pragma once
// A house view without behaviour of its own (the main room, the hall, the close-ups): the layout's
// links do the work, and the way back is named as the script is made.
#include <string>

#include "adventure/sceneScript.h"

namespace game {

class HouseWayBackScript : public adventure::SceneScript {
  public:
    explicit HouseWayBackScript(const std::string& previousScene);
};

}  // namespace game
