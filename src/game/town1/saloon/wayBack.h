#pragma once
// A close-up with nothing to do but lead back: the painting, the poster, the unplugged barrel.
#include <string>

#include "adventure/sceneScript.h"

namespace game {

class SaloonWayBackScript : public adventure::SceneScript {
  public:
    explicit SaloonWayBackScript(const std::string& wayBack);
};

}  // namespace game
