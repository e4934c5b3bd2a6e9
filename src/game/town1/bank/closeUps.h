#pragma once
// The bank's and the desert's close-ups whose behaviour is small: the way back, a sound at load,
// and the manual that asks for the safe's code until the player has seen it.
#include <string>

#include "adventure/sceneScript.h"

namespace game {

class BankWayBackScript : public adventure::SceneScript {
  public:
    explicit BankWayBackScript(const std::string& previousScene, std::string loadSound = "");
    void onLoad() override;

  private:
    std::string loadSound_;
};

class BankManualScript : public adventure::SceneScript {
  public:
    BankManualScript();
    void onLoad() override;
    void onActivate() override;
};

}  // namespace game
