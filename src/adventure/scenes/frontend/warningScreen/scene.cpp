/*
 * Leads from the notice to the tap-to-continue screen when a save exists, and otherwise straight
 * to playInFirstSlot().
 */
#include "adventure/scenes/frontend/warningScreen/scene.h"

#include "adventure/callbacks.h"
#include "adventure/scenes/frontend/common/bootChain.h"

namespace adventure {

using namespace frontend;

void WarningScreenScript::route() {
    if (Callbacks::Game_AtleastOneSaveExists())
        Callbacks::Game_LoadFrontEndScene("tapToContinue", transitionTime());
    else
        playInFirstSlot();
}

}  // namespace adventure
