#pragma once
// The alley beside the saloon: the hub of three close-ups (the canteen, the floor hatch and the
// wall), each routed by the story so far. The way back is the street in front of the shop.
#include "adventure/sceneScript.h"

namespace game {

class AlleyScript : public adventure::SceneScript {
  public:
    AlleyScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

}  // namespace game
