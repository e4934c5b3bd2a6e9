#include "adventure/scenes/frontend/brightness/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scenes/frontend/display/scene.h"

namespace adventure {

void BrightnessScript::onLoad() { addBrightnessSlider(*scene); }

PressResult BrightnessScript::onElementPress(Element& element) {
    if (element.getName() != "accept") return {};
    go("mainMenu");
    return {true, std::nullopt};
}

bool BrightnessScript::onBackButtonPress() {
    go("mainMenu");
    return false;
}

void BrightnessScript::onDestroy() { Callbacks::Game_Save(true); }

}  // namespace adventure
