#pragma once
// The shop box opened: it leads back to the counter.
#include "adventure/sceneScript.h"

namespace game {

class ShopBoxOpenScript : public adventure::SceneScript {
  public:
    ShopBoxOpenScript();
    void onLoad() override;
};

}  // namespace game
