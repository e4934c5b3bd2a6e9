/*
 * Passes the given scene name on as the previous scene, once, in the constructor.
 */
#include "game/town2/outside/wayBack.h"

#include "adventure/callbacks.h"

namespace game {

Town2WayBackScript::Town2WayBackScript(const std::string& previousScene) {
    adventure::Callbacks::Game_SetPreviousSceneName(previousScene);
}

}  // namespace game
