#pragma once
// The first-run brightness screen: a slider that darkens or brightens every scene as it moves (by
// a tenth with the left and right arrows as well), and "accept" (or the back key, not taken) on to
// the main menu.
#include <optional>

#include "adventure/scenes/frontend/common/screen.h"
#include "platform/core/events.h"

namespace adventure {

class BrightnessScript : public frontend::Screen {
  public:
    BrightnessScript() : Screen("brightness") {}
    void onLoad() override;
    void onActivate() override;
    PressResult onElementPress(Element& element) override;
    bool onBackButtonPress() override;
    void onDestroy() override;

    static constexpr int kArrowStep = 10;  // slider units (of 100) per arrow key

  protected:
    bool navigatesByKeys() const override { return true; }

  private:
    void step(int direction);
    std::optional<platform::ListenerId> keys_;
};

}  // namespace adventure
