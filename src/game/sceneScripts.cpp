#include "game/sceneScripts.h"

namespace game {

void registerSceneScripts(adventure::SceneScriptRegistry& registry) { registerHotelScripts(registry); }

}  // namespace game
