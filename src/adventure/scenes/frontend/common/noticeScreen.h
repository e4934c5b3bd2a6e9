#pragma once
// The watermark and warning screens: each fades in after half a second, fades out from the fourth
// second on (both over four transition times, on the same alpha) and routes when the fade-out ends.
#include "adventure/scenes/frontend/common/screen.h"

namespace adventure::frontend {

class NoticeScreen : public Screen {
  public:
    using Screen::Screen;
    void onActivate() override;

    static constexpr double kFadeInDelay = 500;
    static constexpr double kFadeOutStart = 4000;

  protected:
    bool fadesIn() const override { return false; }
    virtual void route() = 0;
};

}  // namespace adventure::frontend
