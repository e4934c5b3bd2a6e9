/*
 * Takes a press on "back" itself, dropping the keyboard focus if there is a runtime, and leaves
 * other presses to SettingsScreen.
 */
#include "adventure/scenes/frontend/newsletter/scene.h"

#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "platform/app/runtime.h"

namespace adventure {

PressResult NewsletterScript::onElementPress(Element& element) {
    if (element.getName() == "back") {
        if (auto* rt = scene->services().runtime()) rt->input().dropKeyboardFocus();
        return {true, std::nullopt};
    }
    return SettingsScreen::onElementPress(element);
}

}  // namespace adventure
