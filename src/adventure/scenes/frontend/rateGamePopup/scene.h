#pragma once
// "Would you rate the game?": yes asks the store's rating popup and never asks again, no never asks
// again, later restarts the countdown.
#include "adventure/scenes/frontend/common/screen.h"

namespace adventure {

class RateGamePopupScript : public frontend::Screen {
  public:
    RateGamePopupScript() : Screen("rateGamePopup") {}
    PressResult onElementPress(Element& element) override;
    bool onBackButtonPress() override;
    void onDestroy() override;

  protected:
    bool navigatesByKeys() const override { return true; }
};

}  // namespace adventure
