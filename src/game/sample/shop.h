#pragma once
// The sample game's shop: the shopkeeper is asked a question, the player picks one of two answers
// in the options panel and the shopkeeper replies.
#include "adventure/sceneScript.h"

namespace game {

class ShopScript : public adventure::SceneScript {
  public:
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

}  // namespace game
