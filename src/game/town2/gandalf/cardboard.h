#pragma once
// Behind the open gate: the cardboard figure, described on the first arrival only, and the note
// pinned to it that starts the ending.
#include "adventure/sceneScript.h"

namespace game {

class CardboardFigureScript : public adventure::SceneScript {
  public:
    CardboardFigureScript();
    void onActivate() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

}  // namespace game
