#pragma once
// The sample game's shop: the shopkeeper talks in conversation blocks of "dialogues.dat", greeting
// the player at length the first time and briefly after that, and the player's answers lead on. The
// street lies to its left.
#include "adventure/sceneScript.h"

namespace game {

class ShopScript : public adventure::SceneScript {
  public:
    ShopScript();
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

}  // namespace game
