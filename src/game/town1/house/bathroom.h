#pragma once
// The house's bathroom: the rabbit stands in the mirror's place once the mirror is open and the
// bear suit is worn.
#include "adventure/sceneScript.h"

namespace game {

class HouseBathroomScript : public adventure::SceneScript {
  public:
    HouseBathroomScript();
    void onLoad() override;
};

// True while the bear suit is worn and the bathroom mirror has opened.
bool houseRabbitWayOpen();

}  // namespace game
