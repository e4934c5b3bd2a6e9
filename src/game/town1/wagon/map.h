#pragma once
// The map pinned up in the wagon, to look at and lead back.
#include "adventure/sceneScript.h"

namespace game {

class WagonMapScript : public adventure::SceneScript {
  public:
    WagonMapScript();
    void onLoad() override;
};

}  // namespace game
