#pragma once
// The sample game's cellar: a lamp that must be lit before the stairs can be climbed, and a chest
// that only the key opens.
#include "adventure/sceneScript.h"

namespace game {

class CellarScript : public adventure::SceneScript {
  public:
    CellarScript();
    void onLoad() override;
    void onActivate() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;

  private:
    bool lampOn() const;
    void showLamp(bool on);
};

}  // namespace game
