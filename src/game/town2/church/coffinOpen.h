#pragma once
// The open coffin: the same candles as the crypt's stand at its head, and scratches inside the
// lid invite a closer look.
#include "game/town2/church/candles.h"

namespace game {

class ChurchCoffinOpenScript : public ChurchCandleRoomScript {
  public:
    ChurchCoffinOpenScript();
};

}  // namespace game
