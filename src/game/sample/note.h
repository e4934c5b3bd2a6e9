#pragma once
// The sample game's note overlay: it closes itself on its button and on the back key.
#include "adventure/sceneScript.h"

namespace game {

class NoteScript : public adventure::SceneScript {
  public:
    adventure::PressResult onElementPress(adventure::Element& element) override;
    bool onBackButtonPress() override;
};

}  // namespace game
