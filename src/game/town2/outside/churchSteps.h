#pragma once
// The steps beside the church, down to the churchyard: the door of the reserved plot leads to its
// block lock until the lock is solved, and straight inside from then on.
#include "adventure/sceneScript.h"

namespace game {

class Town2ChurchStepsScript : public adventure::SceneScript {
  public:
    Town2ChurchStepsScript();
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

}  // namespace game
