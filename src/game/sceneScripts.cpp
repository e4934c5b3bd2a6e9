#include "game/sceneScripts.h"

namespace game {

void registerSceneScripts(adventure::SceneScriptRegistry& registry) {
    registerCutsceneScripts(registry);
}

}  // namespace game
