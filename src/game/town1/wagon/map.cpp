/*
 * Plays a paper sound on loading and makes the wagon the scene to go back to.
 */
#include "game/town1/wagon/map.h"

#include "adventure/callbacks.h"

namespace game {

using adventure::Callbacks;

WagonMapScript::WagonMapScript() { Callbacks::Game_SetPreviousSceneName("wagon"); }

void WagonMapScript::onLoad() { Callbacks::Audio_PlaySound("genericPaper"); }

}  // namespace game
