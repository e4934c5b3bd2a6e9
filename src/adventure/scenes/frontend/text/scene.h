#pragma once
// The dialogue text speed: three radios for fast (0.5), medium (1) and slow (2).
#include "adventure/scenes/frontend/common/settingsScreen.h"

namespace adventure {

class TextSettingsScript : public frontend::SettingsScreen {
  public:
    TextSettingsScript() : SettingsScreen("text") {}
    void onLoad() override;
};

}  // namespace adventure
