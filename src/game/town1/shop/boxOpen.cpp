/*
 * Sets the counter as the way back on construction and plays the opening sound on each load.
 */
#include "game/town1/shop/boxOpen.h"

#include "adventure/callbacks.h"

namespace game {

using adventure::Callbacks;

ShopBoxOpenScript::ShopBoxOpenScript() { Callbacks::Game_SetPreviousSceneName("shopCounter"); }

void ShopBoxOpenScript::onLoad() { Callbacks::Audio_PlaySound("shopBoxOpen"); }

}  // namespace game
