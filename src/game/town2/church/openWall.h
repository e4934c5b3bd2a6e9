#pragma once
// The hole in the dark room's wall: every press on it goes through, to the crypt or, once the
// coffin is open, straight to the open coffin.
#include "adventure/sceneScript.h"

namespace game {

class ChurchOpenWallScript : public adventure::SceneScript {
  public:
    ChurchOpenWallScript();
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

}  // namespace game
