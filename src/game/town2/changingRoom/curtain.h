#pragma once
// Getting changed: a moment behind the curtain, without the HUD and with no way back, that always
// ends in front of the changing room's mirror.
#include "adventure/sceneScript.h"

namespace game {

class ChangingInterstitialScript : public adventure::SceneScript {
  public:
    ChangingInterstitialScript();
    void onLoad() override;
    void onActivate() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

}  // namespace game
