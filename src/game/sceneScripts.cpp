#include "game/sceneScripts.h"

namespace game {

void registerSceneScripts(adventure::SceneScriptRegistry& registry) {
    registerCutsceneScripts(registry);
    registerStreetScripts(registry);
    registerSaloonScripts(registry);
    registerSaloonBackRoomScripts(registry);
    registerAlleyScripts(registry);
    registerHotelScripts(registry);
    registerHouseScripts(registry);
}

}  // namespace game
