#pragma once
// The barn: the mule salesman's talk, the mule rented for a bunch of carrots, and the safety net
// that hands the mule over to a player who walks off before the salesman has done so.
#include <optional>

#include "adventure/sceneScript.h"

namespace game {

class FarmBarnScript : public adventure::SceneScript {
  public:
    FarmBarnScript();
    void onDestroy() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
};

}  // namespace game
