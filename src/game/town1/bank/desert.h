#pragma once
// The desert beyond the town hall: flowers that only scissors cut (each grows back to be cut again)
// and a cactus that bites back.
#include <set>

#include "adventure/sceneScript.h"

namespace game {

class DesertScript : public adventure::SceneScript {
  public:
    DesertScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;

  private:
    void cut(adventure::Element& flower);
    // The flowers growing back, for this visit only.
    std::set<const adventure::Element*> growing_;
};

}  // namespace game
