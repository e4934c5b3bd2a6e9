#pragma once
// "Are you enjoying the game?": either answer restarts the countdown and leads on, to the rating
// question after a yes and to the feedback offer after a no.
#include "adventure/scenes/frontend/common/screen.h"

namespace adventure {

class EnjoyingGamePopupScript : public frontend::Screen {
  public:
    EnjoyingGamePopupScript() : Screen("enjoyingGamePopup") {}
    PressResult onElementPress(Element& element) override;
    bool onBackButtonPress() override;
    void onDestroy() override;

  private:
    bool answered_ = false;  // the popup lingers for 500 ms after an answer

  protected:
    bool navigatesByKeys() const override { return true; }
};

}  // namespace adventure
