/*
 * Picks the screen after the notice in a fixed order: the configured warning, then tap-to-continue
 * when a save exists, and otherwise playInFirstSlot().
 */
#include "adventure/scenes/frontend/watermarkScreen/scene.h"

#include "adventure/callbacks.h"
#include "adventure/scenes/frontend/common/bootChain.h"

namespace adventure {

using namespace frontend;

void WatermarkScreenScript::route() {
    if (frontEndSwitch("hasWarning", false))
        Callbacks::Game_LoadFrontEndScene("warningScreen", transitionTime());
    else if (Callbacks::Game_AtleastOneSaveExists())
        Callbacks::Game_LoadFrontEndScene("tapToContinue", transitionTime());
    else
        playInFirstSlot();
}

}  // namespace adventure
