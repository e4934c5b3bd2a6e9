#pragma once
// The camera's settings: picture quality, the fly-in after a shot, the flash and its brightness,
// reopening the viewers on the last photo, the caption under a polaroid and the deck's scroll speed.
#include "adventure/scenes/frontend/common/settingsScreen.h"

namespace adventure {

class CameraSettingsScript : public frontend::SettingsScreen {
  public:
    CameraSettingsScript() : SettingsScreen("camera") {}
    void onLoad() override;
};

// The radio of a picture quality that a stored quality shows: "Low" up to 1, "High" from 2,
// "Medium" between.
const char* pictureQualityOption(double quality);
// Flips the polaroid caption setting and answers the new state; shared with the puzzle settings.
bool flipDisplayStatusText();

}  // namespace adventure
