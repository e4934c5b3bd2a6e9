#pragma once
// Inside the wagon: gunpowder to take whenever none is held.
#include <optional>

#include "adventure/sceneScript.h"

namespace game {

class WagonInsideScript : public adventure::SceneScript {
  public:
    WagonInsideScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
};

}  // namespace game
