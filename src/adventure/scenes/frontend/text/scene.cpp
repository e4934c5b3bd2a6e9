#include "adventure/scenes/frontend/text/scene.h"

#include <array>

#include "adventure/callbacks.h"
#include "adventure/scene.h"
#include "adventure/scenes/frontend/common/widgets.h"

namespace adventure {

void TextSettingsScript::onLoad() {
    nlohmann::json read = Callbacks::Hud_GetTextSpeed();
    const double speed = read.is_number() ? read.get<double>() : 2.0;
    // Written back so that a slot that never chose one keeps the speed it is shown.
    Callbacks::Hud_SetTextSpeed(speed);
    constexpr std::array<std::pair<const char*, double>, 3> kSpeeds = {
        {{"textSpeedFast", 0.5}, {"textSpeedMedium", 1.0}, {"textSpeedSlow", 2.0}}};
    for (const auto& [name, value] : kSpeeds)
        frontend::addRadio(*scene, name, "textSpeed", speed == value, [this, value = value] {
            Callbacks::Hud_SetTextSpeed(value);
            // Before play has made the HUD nothing keeps the choice: the speed shown stays slow.
            if (!Callbacks::Hud_GetTextSpeed().is_null() || !scene) return;
            if (auto slow = frontend::findControl<platform::widgets::Switch>(*scene, "textSpeedSlow"))
                slow->setState(true);
        });
}

}  // namespace adventure
