#pragma once
// The volumes: sound effects, music and voices, each stored the moment its slider moves.
#include "adventure/scenes/frontend/common/settingsScreen.h"

namespace adventure {

class AudioSettingsScript : public frontend::SettingsScreen {
  public:
    AudioSettingsScript() : SettingsScreen("audio") {}
    void onLoad() override;
};

}  // namespace adventure
