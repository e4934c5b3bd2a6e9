/*
 * Lets the player set the display brightness with a slider added at load and, once the screen is
 * active, with the arrow keys. The key listener sits on the game's event bus and not on the scene,
 * so its id is kept from activation until onDestroy removes it. The button and the back key only
 * go to the main menu; the save waits for onDestroy.
 */
#include "adventure/scenes/frontend/brightness/scene.h"

#include <algorithm>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/scenes/frontend/common/widgets.h"
#include "adventure/scenes/frontend/display/scene.h"
#include "adventure/utils.h"

namespace adventure {

void BrightnessScript::onLoad() { addBrightnessSlider(*scene); }

void BrightnessScript::onActivate() {
    Screen::onActivate();
    Game* game = Game::instance();
    if (!game) return;
    keys_ = game->events().addListener("key", [this](const platform::Event& event) {
        if (Utils::text(Utils::member(event.data, "phase")) != "down") return false;
        const std::string name = Utils::text(Utils::member(event.data, "name"));
        if (name != "left" && name != "right") return false;
        step(name == "right" ? 1 : -1);
        return true;
    });
}

void BrightnessScript::step(int direction) {
    if (!scene || !scene->isActive() || scene->inputDisabled()) return;
    auto slider = frontend::findControl<platform::widgets::Slider>(*scene, "brightness");
    if (!slider) return;
    // The slider tells nobody of a value set from here, so the brightness is stored as it would be.
    slider->setValue(std::clamp(slider->value() + direction * kArrowStep, 0, 100));
    // The slider counts from 0 to 100 and the setting from 0 to 1: a right arrow at 95 gives 105,
    // clamped to 100 and stored as 1.0.
    Callbacks::Display_SetBrightness(slider->value() / 100.0);
}

PressResult BrightnessScript::onElementPress(Element& element) {
    if (element.getName() != "accept") return {};
    go("mainMenu");
    return {true, std::nullopt};
}

bool BrightnessScript::onBackButtonPress() {
    go("mainMenu");
    return false;
}

void BrightnessScript::onDestroy() {
    if (keys_) {
        // The listener captures `this`, so it must leave the bus before the script is gone.
        if (Game* game = Game::instance()) game->events().removeListener(*keys_);
        keys_.reset();
    }
    Callbacks::Game_Save(true);
}

}  // namespace adventure
