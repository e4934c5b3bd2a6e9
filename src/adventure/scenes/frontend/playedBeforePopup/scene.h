#pragma once
// The first-run question whether the player knows the maker's games; the answer presets the assist
// settings and play starts. The back key leaves the question on screen.
#include "adventure/scenes/frontend/common/screen.h"

namespace adventure {

class PlayedBeforeScript : public frontend::Screen {
  public:
    PlayedBeforeScript() : Screen("playedBeforePopup") {}
    PressResult onElementPress(Element& element) override;

  private:
    bool answered_ = false;

  protected:
    bool navigatesByKeys() const override { return true; }
};

}  // namespace adventure
