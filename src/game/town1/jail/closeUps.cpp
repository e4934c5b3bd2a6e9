/*
 * Sets the jail as the scene a close-up returns to.
 */
#include "game/town1/jail/closeUps.h"

#include "adventure/callbacks.h"

namespace game {

JailCloseUpScript::JailCloseUpScript() { adventure::Callbacks::Game_SetPreviousSceneName("jail"); }

}  // namespace game
