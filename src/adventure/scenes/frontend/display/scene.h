#pragma once
// The brightness of every scene, stored the moment its slider moves.
#include "adventure/scenes/frontend/common/settingsScreen.h"

namespace adventure {

class DisplaySettingsScript : public frontend::SettingsScreen {
  public:
    DisplaySettingsScript() : SettingsScreen("display") {}
    void onLoad() override;
};

// Lays the brightness slider over its placeholder; shared with the first-run brightness screen.
void addBrightnessSlider(Scene& scene);

}  // namespace adventure
