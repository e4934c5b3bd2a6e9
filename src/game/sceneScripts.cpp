#include "game/sceneScripts.h"

namespace game {

void registerSceneScripts(adventure::SceneScriptRegistry& registry) {
    registerSaloonScripts(registry);
    registerHotelScripts(registry);
}

}  // namespace game
