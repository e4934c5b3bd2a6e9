#pragma once
// The drawer in the house: the leaflet spins up close when pressed, and back into the drawer.
#include "adventure/sceneScript.h"

namespace game {

class HouseDrawerScript : public adventure::SceneScript {
  public:
    HouseDrawerScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

}  // namespace game
