/*
 * Adds a factory to the registry for the kitchen room and each of its close-ups, keyed by layout
 * path.
 */
#include "adventure/sceneScript.h"
#include "game/sceneScripts.h"
#include "game/town1/houseKitchen/kitchen.h"

namespace game {

void registerHouseKitchenScripts(adventure::SceneScriptRegistry& registry) {
    // The layouts lie under house/kitchen, although these scripts are kept in houseKitchen; the
    // keys follow the layouts.
    const std::string base = "game/content/layouts/game/town1/house/kitchen";
    registry.add(base + "/scene", [] { return std::make_unique<HouseKitchenScript>(); });
    registry.add(base + "/bookcase/scene", [] { return std::make_unique<HouseKitchenBookcaseScript>(); });
    registry.add(base + "/cabinet/scene", [] { return std::make_unique<HouseKitchenCabinetScript>(); });
    registry.add(base + "/cabinet/open/scene",
                 [] { return std::make_unique<HouseKitchenCabinetOpenScript>(); });
    registry.add(base + "/cabinet/open/mortar/scene",
                 [] { return std::make_unique<HouseKitchenMortarScript>(); });
}

}  // namespace game
