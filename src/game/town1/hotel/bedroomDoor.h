#pragma once
// The bedroom door opened on the waiter: the cup on his tray is brewed from whatever jar stands on
// the kitchen's coffee spot at the moment it is taken.
#include "adventure/sceneScript.h"

namespace game {

class HotelBedroomDoorScript : public adventure::SceneScript {
  public:
    HotelBedroomDoorScript();
    void onLoad() override;
    void onActivate() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

}  // namespace game
