#pragma once
// The hallway behind the saloon's main room, between the poker room and the club. Coming out of
// the club it silences the singer's record and gives the game its own soundtrack back.
#include "adventure/sceneScript.h"

namespace game {

class SaloonHallwayScript : public adventure::SceneScript {
  public:
    SaloonHallwayScript();
    void onLoad() override;
};

}  // namespace game
