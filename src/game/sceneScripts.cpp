#include "game/sceneScripts.h"

namespace game {

void registerSceneScripts(adventure::SceneScriptRegistry& registry) {
    registerCutsceneScripts(registry);
    registerStreetScripts(registry);
    registerSaloonScripts(registry);
    registerSaloonBackRoomScripts(registry);
    registerAlleyScripts(registry);
    registerHotelScripts(registry);
    registerFarmScripts(registry);
    registerHouseKitchenScripts(registry);
}

}  // namespace game
