#pragma once
// The open coffin: the same candles as the crypt's stand at its head, and scratches inside the
// lid invite a closer look.
#include "adventure/sceneScript.h"
#include "game/town2/church/candles.h"

namespace game {

class ChurchCoffinOpenScript : public adventure::SceneScript {
  public:
    ChurchCoffinOpenScript();
    void onLoad() override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
    adventure::PressResult onElementPress(adventure::Element& element) override;

  private:
    ChurchCandles candles_;
};

}  // namespace game
