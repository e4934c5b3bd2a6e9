#pragma once
// What the blown wall uncovered: a row of levers chalked on the bricks behind it.
#include "adventure/sceneScript.h"

namespace game {

class AlleyWallCodeScript : public adventure::SceneScript {
  public:
    AlleyWallCodeScript();
    // Takes whatever is dropped here without a word.
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element&,
                                                      const adventure::HeldItem&) override {
        return adventure::ItemUseAnswer::nothing();
    }
};

}  // namespace game
