#pragma once
// The wagon at the edge of the first town, and the road out to the second: the player leaves only
// with a mule to pull and a full canteen for the way. Every item dropped here is kept quietly; the
// road answers the mule, the full canteen and the empty canteen with the player's own lines.
#include "adventure/sceneScript.h"

namespace game {

class OutsideWagonScript : public adventure::SceneScript {
  public:
    OutsideWagonScript();
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
};

}  // namespace game
