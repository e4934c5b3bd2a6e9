#include "game/sceneScripts.h"

namespace game {

void registerSceneScripts(adventure::SceneScriptRegistry& registry) { registerAlleyScripts(registry); }

}  // namespace game
