#include "adventure/scenes/frontend/options/scene.h"

#include "adventure/callbacks.h"

namespace adventure {

bool OptionsScript::returnToPlay() {
    Callbacks::Game_ShowFirstGameScene();
    return true;
}

}  // namespace adventure
