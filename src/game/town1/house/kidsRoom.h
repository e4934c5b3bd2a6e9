#pragma once
// The kids' room: once the teddy is cut, its slit and (until picked up) the gold show.
#include "adventure/sceneScript.h"

namespace game {

class HouseKidsRoomScript : public adventure::SceneScript {
  public:
    HouseKidsRoomScript();
    void onLoad() override;
};

}  // namespace game
