#include "adventure/scenes/frontend/options/scene.h"

#include "adventure/callbacks.h"

namespace adventure {

void OptionsScript::returnToPlay() { Callbacks::Game_ShowFirstGameScene(); }

}  // namespace adventure
