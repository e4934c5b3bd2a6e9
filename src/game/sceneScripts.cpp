#include "game/sceneScripts.h"

namespace game {

void registerSceneScripts(adventure::SceneScriptRegistry& registry) { registerStreetScripts(registry); }

}  // namespace game
