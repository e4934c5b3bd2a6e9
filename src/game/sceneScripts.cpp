#include "game/sceneScripts.h"

namespace game {

void registerSceneScripts(adventure::SceneScriptRegistry& registry) {
    registerSaloonBackRoomScripts(registry);
}

}  // namespace game
