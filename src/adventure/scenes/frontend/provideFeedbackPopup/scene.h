#pragma once
// "Would you tell us what is wrong?": yes opens a mail to the maker's support address, no asks again
// twice as late, never again stops the questions for good.
#include "adventure/scenes/frontend/common/screen.h"

namespace adventure {

class ProvideFeedbackPopupScript : public frontend::Screen {
  public:
    ProvideFeedbackPopupScript() : Screen("provideFeedbackPopup") {}
    PressResult onElementPress(Element& element) override;
    bool onBackButtonPress() override;
    void onDestroy() override;

  protected:
    bool navigatesByKeys() const override { return true; }
};

}  // namespace adventure
