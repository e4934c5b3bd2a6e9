#pragma once
// The poker room off the saloon hallway: its table leads to the table's close-up, where the
// golden carrot waits once chips and cards are right.
#include "adventure/sceneScript.h"

namespace game {

class SaloonPokerRoomScript : public adventure::SceneScript {
  public:
    SaloonPokerRoomScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

// Shows the carrot on the solved table until it has been taken; both views of the table agree.
void showSaloonPokerCarrot(adventure::Scene& scene);

}  // namespace game
