#pragma once
// The comedian's box, opened: the third key of the guitar case lies in it until it is taken.
#include "adventure/sceneScript.h"

namespace game {

class HotelTableOpenScript : public adventure::SceneScript {
  public:
    HotelTableOpenScript();
    void onLoad() override;
};

}  // namespace game
