#pragma once
// The street views and close-ups whose only behaviour is their way back: the shop front (back to
// the saloon front), the poster on the shop wall (back to the shop front) and the wagon's wheel
// (back to the wagon front). Their doors and links are all in their layouts.
#include <string>

#include "adventure/sceneScript.h"

namespace game {

class StreetWayBackScript : public adventure::SceneScript {
  public:
    explicit StreetWayBackScript(const std::string& wayBack);
};

}  // namespace game
