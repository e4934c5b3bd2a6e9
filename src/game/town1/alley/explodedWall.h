#pragma once
// The alley wall after the blast: on the first look the smoke still turns and thins away; a hole
// shows what the wall hid.
#include "adventure/sceneScript.h"

namespace game {

class AlleyExplodedWallScript : public adventure::SceneScript {
  public:
    AlleyExplodedWallScript();
    void onLoad() override;
    void onActivate() override;
    // Takes whatever is dropped here without a word.
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element&,
                                                      const adventure::HeldItem&) override {
        return adventure::ItemUseAnswer::nothing();
    }
};

}  // namespace game
