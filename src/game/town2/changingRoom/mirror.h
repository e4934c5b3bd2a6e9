#pragma once
// The changing room's mirror up close: the reflection in the clothes worn (and the wig over them,
// but not under a bear's head), a word and a wink for each look, and wearable items put on here too.
#include <optional>

#include "adventure/sceneScript.h"

namespace game {

class ChangingRoomMirrorScript : public adventure::SceneScript {
  public:
    ChangingRoomMirrorScript();
    void onLoad() override;
    void onActivate() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
    void wink();
};

}  // namespace game
