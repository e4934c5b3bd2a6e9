#pragma once
// The wagon at the street's end: its door leads to the dial lock, or straight inside once solved.
#include "adventure/sceneScript.h"

namespace game {

class WagonScript : public adventure::SceneScript {
  public:
    WagonScript();
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

}  // namespace game
