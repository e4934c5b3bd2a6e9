/*
 * Routes a settings sub-screen back to the options screen, picks its keys by whether it stands
 * alone or is an overlay, and saves on destruction if asked to.
 */
#include "adventure/scenes/frontend/common/settingsScreen.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"

namespace adventure::frontend {

SettingsScreen::SettingsScreen(std::string key, bool savesWhenDestroyed)
    : Screen(std::move(key)), saves_(savesWhenDestroyed) {}

void SettingsScreen::onActivate() {
    Screen::onActivate();
    if (!scene || scene->isOverlay()) return;
    ScreenKeys::Options keys;
    // Only "previous" needs naming: `sceneTargets` adds the visible sliders and switches by
    // itself.
    keys.names = {"previous"};
    screenKeys().start(*scene, std::move(keys));
}

PressResult SettingsScreen::onElementPress(Element& element) {
    if (element.getName() != "previous") return {};
    go("options");
    return {true, std::nullopt};
}

bool SettingsScreen::onBackButtonPress() {
    if (scene && !scene->isOverlay()) go("options");
    return false;
}

void SettingsScreen::onDestroy() {
    screenKeys().stop();
    if (saves_) Callbacks::Game_Save(true);
}

}  // namespace adventure::frontend
