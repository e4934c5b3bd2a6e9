#pragma once
// Behind the reserved plot's door: the bear suit hangs here. Whatever the player drops in this
// room is taken quietly and changes nothing.
#include "adventure/sceneScript.h"

namespace game {

class Town2BearRoomScript : public adventure::SceneScript {
  public:
    Town2BearRoomScript();
    void onLoad() override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
};

}  // namespace game
