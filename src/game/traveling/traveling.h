#pragma once
// The road between the two towns: a full screen without the HUD while the wagon rolls. The first
// trip of a game is the long one, with its sound; every later trip is a short cut. Where it ends
// only the travel flags say: the wagon gate and the second town's street write both before a trip.
#include "adventure/sceneScript.h"

namespace game {

class TravelingScript : public adventure::SceneScript {
  public:
    TravelingScript();
    void onLoad() override;
    void onActivate() override;

  private:
    static void arrive();
};

}  // namespace game
