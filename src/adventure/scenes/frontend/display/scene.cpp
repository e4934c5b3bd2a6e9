/*
 * Lays a slider over the "brightness" placeholder, starting at the stored value, or at 1.0 when
 * that is not a number, and stores each movement.
 */
#include "adventure/scenes/frontend/display/scene.h"

#include "adventure/callbacks.h"
#include "adventure/scenes/frontend/common/widgets.h"

namespace adventure {

void addBrightnessSlider(Scene& scene) {
    nlohmann::json stored = Callbacks::Display_GetBrightness();
    frontend::addSlider(scene, "brightness", stored.is_number() ? stored.get<double>() : 1.0,
                        [](double v) { Callbacks::Display_SetBrightness(v); });
}

void DisplaySettingsScript::onLoad() { addBrightnessSlider(*scene); }

}  // namespace adventure
