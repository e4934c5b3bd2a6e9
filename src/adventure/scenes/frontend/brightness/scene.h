#pragma once
// The first-run brightness screen: a slider that darkens or brightens every scene as it moves, and
// "accept" (or the back key, not taken) on to the main menu.
#include "adventure/scenes/frontend/common/screen.h"

namespace adventure {

class BrightnessScript : public frontend::Screen {
  public:
    BrightnessScript() : Screen("brightness") {}
    void onLoad() override;
    PressResult onElementPress(Element& element) override;
    bool onBackButtonPress() override;
    void onDestroy() override;

  protected:
    bool navigatesByKeys() const override { return true; }
};

}  // namespace adventure
