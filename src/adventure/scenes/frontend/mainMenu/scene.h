#pragma once
// The hub screen, for now a single "Continue" that goes back into play at the scene to resume (or
// the game's first scene). It stands in for the full main menu.
#include "adventure/sceneScript.h"

namespace adventure {

class MainMenuScript : public SceneScript {
  public:
    PressResult onElementPress(Element& element) override;
    // Runs the rating countdown and the advert check.
    void onActivate() override;

  private:
    // A second press within the second before play starts would load the room twice.
    bool continuing_ = false;
};

}  // namespace adventure
