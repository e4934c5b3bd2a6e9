#pragma once
// The scratches inside the coffin's lid, up close.
#include "adventure/sceneScript.h"

namespace game {

class ChurchCoffinScratchesScript : public adventure::SceneScript {
  public:
    ChurchCoffinScratchesScript();
};

}  // namespace game
