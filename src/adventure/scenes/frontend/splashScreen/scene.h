#pragma once
// The first screen the framework loads. With a slot to resume ("slot.dat") it fades out and goes
// straight into play there; otherwise it shows itself for a while (the animated logo when its
// layout has one) and routes to the watermark, the warning, the tap-to-continue screen, the hub or
// the first-run screens, as the configuration and the save files decide.
#include "adventure/scenes/frontend/common/screen.h"

namespace adventure {

class SplashScreenScript : public frontend::Screen {
  public:
    SplashScreenScript() : Screen("splashScreen") {}
    void onActivate() override;

    // Splash time before routing, by what the layout and configuration give.
    static constexpr double kPlainTime = 2000;
    static constexpr double kWatermarkFadeTime = 250;
    static constexpr double kLogoSlideTime = 3000;
    static constexpr double kLogoDelay = 500;
    static constexpr double kLogoHold = 1000;

  protected:
    bool fadesIn() const override { return false; }

  private:
    void animateLogo();
    void route();
    bool routed_ = false;
};

}  // namespace adventure
