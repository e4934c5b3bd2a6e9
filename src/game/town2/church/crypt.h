#pragma once
// The crypt behind the dark room's wall: burning candles and a coffin locked by a puzzle.
#include "game/town2/church/candles.h"

namespace game {

class ChurchCryptScript : public ChurchCandleRoomScript {
  public:
    ChurchCryptScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

}  // namespace game
