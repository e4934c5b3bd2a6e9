#pragma once
// The pump outside the barn: the handle that is fitted, the canteen put under the spout and taken
// back (full once the water has run on it) and the water that runs for a while on each turn.
#include <optional>

#include "adventure/sceneScript.h"

namespace game {

class FarmPumpScript : public adventure::SceneScript {
  public:
    FarmPumpScript();
    void onLoad() override;
    void onPreDestroy() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;

    void turnOnWater();
    void turnOffWater(bool quiet);

  private:
    void moveHandle(float dx, float rotation);
    void playHandleSound();
    static constexpr int totalHandleSounds = 5;
};

}  // namespace game
