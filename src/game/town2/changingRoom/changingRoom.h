#pragma once
// The second town's changing room: the clothes rail, whose menu offers each kind of clothing (and
// more of it once the player has found it), and the mirror, where wearable items are put on.
#include <optional>

#include "adventure/sceneScript.h"

namespace game {

class ChangingRoomScript : public adventure::SceneScript {
  public:
    ChangingRoomScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
};

}  // namespace game
