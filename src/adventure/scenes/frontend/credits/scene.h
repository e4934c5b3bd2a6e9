#pragma once
// The credits: "creditsGroup" scrolls up at a constant speed, pass after pass, as its `scrollData`
// says ({time, delay} in milliseconds, 50000 and 0 when absent); without `scrollData` it stands.
#include "adventure/scenes/frontend/common/screen.h"

namespace adventure {

class CreditsScript : public frontend::Screen {
  public:
    CreditsScript() : Screen("credits") {}
    void onLoad() override;
    void onActivate() override;
    PressResult onElementPress(Element& element) override;
    bool onBackButtonPress() override;

  private:
    void pass();

    float y0_ = 0;
    double time_ = 50000;

  protected:
    bool navigatesByKeys() const override { return true; }
};

}  // namespace adventure
