/*
 * Ties each layout path of the house and its grounds to a factory for its script.
 */
#include "adventure/sceneScript.h"
#include "game/sceneScripts.h"
#include "game/town1/farm/barn.h"
#include "game/town1/farm/garden.h"
#include "game/town1/farm/pump.h"
#include "game/town1/farm/wayBack.h"

namespace game {

void registerFarmScripts(adventure::SceneScriptRegistry& registry) {
    const std::string base = "game/content/layouts/game/town1/outside/house";
    // The registry is given a factory, not a script, so each call makes a new object with its
    // members at their starting values. FarmWayBackScript serves three of the paths, which differ
    // only in the scene name they pass.
    registry.add(base + "/scene", [] { return std::make_unique<FarmWayBackScript>("outsideTownHall"); });
    registry.add(base + "/barn/outside/scene", [] { return std::make_unique<FarmPumpScript>(); });
    registry.add(base + "/barn/scene", [] { return std::make_unique<FarmBarnScript>(); });
    registry.add(base + "/barn/tranquilizer/scene",
                 [] { return std::make_unique<FarmWayBackScript>("outsideHouseBarn"); });
    // The garden and its tree hole have separate scripts that share state through the
    // TreeBarsRemoved flag.
    registry.add(base + "/garden/scene", [] { return std::make_unique<FarmGardenScript>(); });
    registry.add(base + "/garden/treeHole/scene", [] { return std::make_unique<FarmTreeHoleScript>(); });
    registry.add(base + "/garden/treeHole/open/scene",
                 [] { return std::make_unique<FarmWayBackScript>("outsideHouseGarden"); });
}

}  // namespace game
