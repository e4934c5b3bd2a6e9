#pragma once
// The second town's street, its hub. Standing here fixes the way home: every trip that starts in
// this town ends in the first one, and the way back from the street is the road itself.
#include "adventure/sceneScript.h"

namespace game {

class Town2StreetScript : public adventure::SceneScript {
  public:
    Town2StreetScript();
};

}  // namespace game
