#pragma once
// The jail's close-ups (the wanted poster, the coffee voucher on the desk): their only behaviour is
// the way back to the jail.
#include "adventure/sceneScript.h"

namespace game {

class JailCloseUpScript : public adventure::SceneScript {
  public:
    JailCloseUpScript();
};

}  // namespace game
