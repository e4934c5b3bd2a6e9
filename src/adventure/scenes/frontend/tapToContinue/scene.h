#pragma once
// "Tap anywhere": waits for a press on any element or the release of any key, then enters the
// menus. A press marks the current slot so that the save selection knows where the player came from.
#include <optional>

#include "adventure/scenes/frontend/common/screen.h"
#include "platform/core/events.h"

namespace adventure {

class TapToContinueScript : public frontend::Screen {
  public:
    TapToContinueScript() : Screen("tapToContinue") {}
    void onActivate() override;
    PressResult onElementPress(Element& element) override;
    void onDestroy() override;

    static constexpr double kPulseDelay = 1000;
    static constexpr double kPulseTime = 750;
    static constexpr double kPulseLow = 0.3;

  private:
    void pulse(bool down);
    void carryOn();
    void stopListening();
    std::optional<platform::ListenerId> keys_;
    bool continued_ = false;
};

}  // namespace adventure
