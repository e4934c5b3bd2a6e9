#pragma once
// The crypt behind the dark room's wall: burning candles and a coffin locked by a puzzle.
#include "adventure/sceneScript.h"
#include "game/town2/church/candles.h"

namespace game {

class ChurchCryptScript : public adventure::SceneScript {
  public:
    ChurchCryptScript();
    void onLoad() override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
    adventure::PressResult onElementPress(adventure::Element& element) override;

  private:
    ChurchCandles candles_;
};

}  // namespace game
