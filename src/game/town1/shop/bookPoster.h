#pragma once
// The book poster behind the shop counter: to read, then back to the counter.
#include "adventure/sceneScript.h"

namespace game {

class ShopBookPosterScript : public adventure::SceneScript {
  public:
    ShopBookPosterScript();
};

}  // namespace game
