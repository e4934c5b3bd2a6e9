#pragma once
// The sample game's street: besides its doors it carries the two ways out of play that a player
// looks for in a corner, the hints and the options. The shop lies to its right. It has music of
// its own.
#include "adventure/sceneScript.h"

namespace game {

class StreetScript : public adventure::SceneScript {
  public:
    StreetScript();
    void onActivate() override;
    void onPreDestroy() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

}  // namespace game
