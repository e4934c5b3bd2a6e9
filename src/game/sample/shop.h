#pragma once
// The sample game's shop: the shopkeeper is asked a question, the player picks one of two answers
// in the options panel and the shopkeeper replies. The street lies to its left.
#include "adventure/sceneScript.h"

namespace game {

class ShopScript : public adventure::SceneScript {
  public:
    ShopScript();
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

}  // namespace game
