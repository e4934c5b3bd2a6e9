#pragma once
// The coffin's lid up close: thirteen buttons, each pressed in or out; the coffin opens when
// exactly the fifth and the tenth are pressed.
#include <array>

#include "adventure/sceneScript.h"

namespace game {

class ChurchCoffinPuzzleScript : public adventure::SceneScript {
  public:
    ChurchCoffinPuzzleScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    bool checkCurrentSequence() const;
    void onCorrectSequence();

  private:
    // The state each button must show, by its number 1 to 13: 1 pressed, 0 released.
    std::array<int, 13> requiredSequence_{0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0};
};

}  // namespace game
