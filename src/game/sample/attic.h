#pragma once
// The sample game's attic: the first arrival is a short cinematic, the bars in and out, and then a
// line from the player. It has music of its own, and the light from the window shimmers through
// the game's own filter. A magnet and some twine lie about; tied together they fish a coin out of
// the crack in the floor.
#include "adventure/sceneScript.h"

namespace game {

class AtticScript : public adventure::SceneScript {
  public:
    void onLoad() override;
    void onActivate() override;
    void onPreDestroy() override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
};

}  // namespace game
