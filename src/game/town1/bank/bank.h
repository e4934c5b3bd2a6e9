#pragma once
// The bank's hall: the cabinet, the safe (routed by whether it stands open) and the cashier, who
// will talk but will not have the rum anywhere near his vault.
#include "adventure/sceneScript.h"

namespace game {

class BankScript : public adventure::SceneScript {
  public:
    BankScript();
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
};

}  // namespace game
