#pragma once
// The bank's safe, close up: nine sticks that stand up or down in their holes and a key hole.
// Only the right pattern of sticks together with the safe's key turns the lock; the pattern alone
// just chimes. The order in which the sticks are flipped does not matter, only where they stand.
#include <array>

#include "adventure/sceneScript.h"

namespace game {

class BankSafeScript : public adventure::SceneScript {
  public:
    BankSafeScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;

  private:
    void placeStick(int k);
    void flip(int k);
    bool test();
    void pressKey();
    // Stick k's state (1 up, 0 down) by number, 1 to 9.
    const std::array<int, 9> requiredSequence_ = {0, 1, 0, 1, 0, 1, 0, 1, 1};
};

}  // namespace game
