#pragma once
// The garden beside the house: carrot tops that are pulled to leave carrots and a hole, the shrub
// planted in that hole and dug up again, and the barred hole in the tree.
#include <optional>

#include "adventure/sceneScript.h"

namespace game {

class FarmGardenScript : public adventure::SceneScript {
  public:
    FarmGardenScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
};

// The tree hole's close-up: the bars that the nail file files away.
class FarmTreeHoleScript : public adventure::SceneScript {
  public:
    FarmTreeHoleScript();
    void onLoad() override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
};

}  // namespace game
