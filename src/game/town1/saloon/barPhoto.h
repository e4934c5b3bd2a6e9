#pragma once
// The photograph behind the bar, close up: it can be taken only while the barman is away.
#include "adventure/sceneScript.h"

namespace game {

class SaloonBarPhotoScript : public adventure::SceneScript {
  public:
    SaloonBarPhotoScript();

    void onLoad() override;
    void onActivate() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

}  // namespace game
