/*
 * Does nothing but name the open coffin as the previous scene.
 */
#include "game/town2/church/scratches.h"

#include "adventure/callbacks.h"

namespace game {

ChurchCoffinScratchesScript::ChurchCoffinScratchesScript() {
    adventure::Callbacks::Game_SetPreviousSceneName("town2ChurchCryptCoffinOpen");
}

}  // namespace game
