#pragma once
// The first screen: after a moment or on a tap it opens the player's slot (the one the "saveslot"
// file names, else slot 1) and goes into play at the scene to resume or the game's first scene.
// It stands in for the full boot chain of the front end.
#include "adventure/sceneScript.h"

namespace adventure {

class SplashScreenScript : public SceneScript {
  public:
    void onActivate() override;
    PressResult onElementPress(Element& element) override;
    bool onBackButtonPress() override { return true; }

  private:
    void startPlay();
    bool started_ = false;
};

}  // namespace adventure
