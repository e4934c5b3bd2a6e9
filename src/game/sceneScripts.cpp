#include "game/sceneScripts.h"

namespace game {

void registerSceneScripts(adventure::SceneScriptRegistry& registry) {
    (void)registry;
    registerSaloonScripts(registry);
}

}  // namespace game
