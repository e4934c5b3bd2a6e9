/*
 * Fills one registry by passing it to each area's own function in turn, as with the cutscene one,
 * which adds scene folders and their factories. A new area needs its call here as well as its
 * declaration in the header; a declaration alone compiles but registers nothing.
 */
#include "game/sceneScripts.h"

namespace game {

void registerSceneScripts(adventure::SceneScriptRegistry& registry) {
    registerSaloonScripts(registry);
    registerHotelScripts(registry);
    registerStreetScripts(registry);
    registerCutsceneScripts(registry);
    registerSaloonBackRoomScripts(registry);
    registerAlleyScripts(registry);
    registerBankScripts(registry);
    registerTownHallScripts(registry);
    registerZodiacScripts(registry);
    registerRabbitHoleScripts(registry);
    registerJailScripts(registry);
    registerShopScripts(registry);
    registerWagonScripts(registry);
    registerHotelBedroomScripts(registry);
    registerFarmScripts(registry);
    registerHouseKitchenScripts(registry);
    registerHouseScripts(registry);
    registerWizardGateScripts(registry);
    registerRecordsOfficeScripts(registry);
    registerChangingRoomScripts(registry);
    registerTravelingScripts(registry);
    registerTown2OutsideScripts(registry);
    registerChurchScripts(registry);
}

}  // namespace game
