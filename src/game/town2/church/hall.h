#pragma once
// The church hall of the second town: the door of the dark side room leads, once its wall is
// down, straight on to the hole in it.
#include "adventure/sceneScript.h"

namespace game {

class ChurchHallScript : public adventure::SceneScript {
  public:
    ChurchHallScript();
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

}  // namespace game
