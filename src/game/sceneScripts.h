/*
 * Declares one function that fills a registry and the per-area functions it is made of, all taking
 * that registry by reference. The split lets an area keep its script classes to its own sources:
 * registerCutsceneScripts, for one, is defined where the cutscene headers are included, and
 * callers here need none of them.
 */
#pragma once
// The game's scene scripts, registered by scene folder. The program calls this once the game
// exists, before play can reach any of these scenes.
#include "adventure/sceneScript.h"

namespace game {

// The entry point for the whole set: it runs each function below once, in the order declared.
// Calling one of them separately as well would add its folders to the registry a second time.
void registerSceneScripts(adventure::SceneScriptRegistry& registry);
void registerSaloonScripts(adventure::SceneScriptRegistry& registry);
void registerHotelScripts(adventure::SceneScriptRegistry& registry);
void registerStreetScripts(adventure::SceneScriptRegistry& registry);
void registerCutsceneScripts(adventure::SceneScriptRegistry& registry);
void registerSaloonBackRoomScripts(adventure::SceneScriptRegistry& registry);
void registerAlleyScripts(adventure::SceneScriptRegistry& registry);
void registerBankScripts(adventure::SceneScriptRegistry& registry);
void registerTownHallScripts(adventure::SceneScriptRegistry& registry);
void registerZodiacScripts(adventure::SceneScriptRegistry& registry);
void registerRabbitHoleScripts(adventure::SceneScriptRegistry& registry);
void registerJailScripts(adventure::SceneScriptRegistry& registry);
void registerShopScripts(adventure::SceneScriptRegistry& registry);
void registerWagonScripts(adventure::SceneScriptRegistry& registry);
void registerHotelBedroomScripts(adventure::SceneScriptRegistry& registry);
void registerFarmScripts(adventure::SceneScriptRegistry& registry);
void registerHouseKitchenScripts(adventure::SceneScriptRegistry& registry);
void registerHouseScripts(adventure::SceneScriptRegistry& registry);
void registerWizardGateScripts(adventure::SceneScriptRegistry& registry);
void registerRecordsOfficeScripts(adventure::SceneScriptRegistry& registry);
void registerChangingRoomScripts(adventure::SceneScriptRegistry& registry);
void registerTravelingScripts(adventure::SceneScriptRegistry& registry);
void registerTown2OutsideScripts(adventure::SceneScriptRegistry& registry);
void registerChurchScripts(adventure::SceneScriptRegistry& registry);

}  // namespace game
