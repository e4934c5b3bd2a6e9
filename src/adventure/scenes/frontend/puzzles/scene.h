#pragma once
// The assist switches: tooltips, increased difficulty, points of interest, easy hint access,
// hints switched off, and the caption under a polaroid.
#include "adventure/scenes/frontend/common/settingsScreen.h"

namespace adventure {

class PuzzleSettingsScript : public frontend::SettingsScreen {
  public:
    PuzzleSettingsScript() : SettingsScreen("puzzles") {}
    void onLoad() override;
};

}  // namespace adventure
