#pragma once
// The saloon cellar under the alley's hatch: the barrel whose pipe the screwdriver unplugs, which
// is what sends the barman down here from the bar. The bar plugs it again when he is back.
#include "adventure/sceneScript.h"

namespace game {

class SaloonCellarScript : public adventure::SceneScript {
  public:
    SaloonCellarScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
};

// The barrel seen close: the pipe takes the screwdriver.
class SaloonCellarBarrelScript : public adventure::SceneScript {
  public:
    SaloonCellarBarrelScript();
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
};

}  // namespace game
