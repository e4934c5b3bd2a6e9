#pragma once
// The hints screen, for now without hints. It goes back to play by reloading the room itself,
// without the second of delay that starting play from the front end takes.
#include "adventure/scenes/frontend/returnToPlay.h"

namespace adventure {

class HintsScript : public ReturnToPlayScript {
  public:
    HintsScript() : ReturnToPlayScript("HintsLoadedFromGame") {}

  protected:
    bool returnToPlay() override;
};

}  // namespace adventure
