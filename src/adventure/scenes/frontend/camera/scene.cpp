/*
 * Fills the camera settings screen with widgets that start from the stored photo album values.
 * Each widget gets a callback that writes a change straight back, so there is no separate step to
 * apply or cancel. The switches flip the stored flag instead of receiving a new state, and answer
 * what the setting reads afterwards.
 */
#include "adventure/scenes/frontend/camera/scene.h"

#include <array>

#include "adventure/callbacks.h"
#include "adventure/scenes/frontend/common/widgets.h"

namespace adventure {

// Ranges are used instead of equality so that a stored number between the offered ones still
// selects a radio: 0.5 gives low, 1.2 medium and 3 high.
const char* pictureQualityOption(double quality) {
    if (quality <= 1) return "pictureQualityLow";
    if (quality >= 2) return "pictureQualityHigh";
    return "pictureQualityMedium";
}

bool flipDisplayStatusText() {
    if (Callbacks::PhotoAlbum_IsDisplayStatusTextEnabled())
        Callbacks::PhotoAlbum_DisableDisplayStatusText();
    else
        Callbacks::PhotoAlbum_EnableDisplayStatusText();
    // The state is read again after the flip, so the switch shows what was really stored even if
    // the change did not take.
    return Callbacks::PhotoAlbum_IsDisplayStatusTextEnabled();
}

void CameraSettingsScript::onLoad() {
    using frontend::addRadio;
    using frontend::addSlider;
    using frontend::addSwitch;
    // Held as a std::string so that the comparison with each name in the loop is one of text and
    // not of pointers.
    const std::string shown = pictureQualityOption(Callbacks::PhotoAlbum_GetPhotoQuality());
    constexpr std::array<std::pair<const char*, double>, 3> kQualities = {
        {{"pictureQualityLow", 1.0}, {"pictureQualityMedium", 1.5}, {"pictureQualityHigh", 2.0}}};
    // Each callback copies its number (`value = value`), because it runs long after the loop
    // variable has gone. A choice of medium stores 1.5, which pictureQualityOption maps back to
    // the same radio.
    for (const auto& [name, value] : kQualities)
        addRadio(*scene, name, "pictureQuality", shown == name,
                 [value = value] { Callbacks::PhotoAlbum_SetPhotoQuality(value); });

    addSwitch(*scene, "showAnimation", Callbacks::PhotoAlbum_IsPhotoAnimationEnabled(), [] {
        if (Callbacks::PhotoAlbum_IsPhotoAnimationEnabled())
            Callbacks::PhotoAlbum_DisablePhotoAnimation();
        else
            Callbacks::PhotoAlbum_EnablePhotoAnimation();
        return Callbacks::PhotoAlbum_IsPhotoAnimationEnabled();
    });
    addSwitch(*scene, "showFlash", Callbacks::PhotoAlbum_IsFlashEnabled(), [] {
        if (Callbacks::PhotoAlbum_IsFlashEnabled())
            Callbacks::PhotoAlbum_DisableFlash();
        else
            Callbacks::PhotoAlbum_EnableFlash();
        return Callbacks::PhotoAlbum_IsFlashEnabled();
    });
    addSwitch(*scene, "loadLastViewedPhoto", Callbacks::PhotoAlbum_IsLoadLastViewedPhotoEnabled(), [] {
        if (Callbacks::PhotoAlbum_IsLoadLastViewedPhotoEnabled())
            Callbacks::PhotoAlbum_DisableLoadLastViewedPhoto();
        else
            Callbacks::PhotoAlbum_EnableLoadLastViewedPhoto();
        return Callbacks::PhotoAlbum_IsLoadLastViewedPhotoEnabled();
    });
    addSwitch(*scene, "displayStatusText", Callbacks::PhotoAlbum_IsDisplayStatusTextEnabled(),
              flipDisplayStatusText);
    addSlider(*scene, "flashBrightness", Callbacks::PhotoAlbum_GetFlashBrightness(),
              [](double v) { Callbacks::PhotoAlbum_SetFlashBrightness(v); });
    addSlider(*scene, "photoScrollSpeed", Callbacks::PhotoAlbum_GetPhotoScrollSpeed(),
              [](double v) { Callbacks::PhotoAlbum_SetPhotoScrollSpeed(v); });
}

}  // namespace adventure
