#pragma once
// The options screen, for now without options. It goes back to play the way every front-end
// screen starts it.
#include "adventure/scenes/frontend/returnToPlay.h"

namespace adventure {

class OptionsScript : public ReturnToPlayScript {
  public:
    OptionsScript() : ReturnToPlayScript("SettingsLoadedFromGame") {}

  protected:
    bool returnToPlay() override;
};

}  // namespace adventure
