/*
 * Leaves the screen by button or back key, to play when the flag is set and to the main menu
 * otherwise. leaving_ blocks a second attempt until a failed return to play clears it.
 */
#include "adventure/scenes/frontend/returnToPlay.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/utils.h"

namespace adventure {

PressResult ReturnToPlayScript::onElementPress(Element& element) {
    if (element.getName() != "backToGame") return {};
    leave();
    return {true, std::nullopt};
}

bool ReturnToPlayScript::onBackButtonPress() {
    leave();
    return true;
}

void ReturnToPlayScript::leave() {
    if (leaving_) return;
    leaving_ = true;
    if (!Utils::truthy(Callbacks::Game_GetFlag(flag_)))
        Callbacks::Game_LoadFrontEndScene("mainMenu");
    else if (!returnToPlay())
        leaving_ = false;
}

// Cleared only here, since leave still has to read it.
void ReturnToPlayScript::onDestroy() { Callbacks::Game_SetFlag(flag_, false); }

}  // namespace adventure
