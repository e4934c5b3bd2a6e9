#pragma once
// The shop floor: the fruit that is not for sale, the apples that start a short exchange, and the
// keeper's goods on show once he has put them out.
#include "adventure/sceneScript.h"

namespace game {

class ShopFloorScript : public adventure::SceneScript {
  public:
    ShopFloorScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

}  // namespace game
