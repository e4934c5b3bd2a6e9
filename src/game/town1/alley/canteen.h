#pragma once
// The close-up of the canteen in the alley: split and leaking until a rubber seal plugs it, then
// the player's to take.
#include "adventure/sceneScript.h"

namespace game {

class AlleyCanteenScript : public adventure::SceneScript {
  public:
    AlleyCanteenScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
};

}  // namespace game
