/*
 * Ties the layout path of each alley scene to a factory for its script. Each call of a factory
 * builds a new object, so a script's members start afresh with it.
 */
#include "game/sceneScripts.h"
#include "game/town1/alley/alley.h"
#include "game/town1/alley/canteen.h"
#include "game/town1/alley/explodedWall.h"
#include "game/town1/alley/hatch.h"
#include "game/town1/alley/wall.h"
#include "game/town1/alley/wallCode.h"

namespace game {

void registerAlleyScripts(adventure::SceneScriptRegistry& registry) {
    // There is no slash at the end, so each suffix brings its own: the hatch becomes
    // ".../outside/alley/hatch/scene".
    const std::string base = "game/content/layouts/game/town1/outside/alley";
    registry.add(base + "/scene", [] { return std::make_unique<AlleyScript>(); });
    registry.add(base + "/canteen/scene", [] { return std::make_unique<AlleyCanteenScript>(); });
    registry.add(base + "/hatch/scene", [] { return std::make_unique<AlleyHatchScript>(); });
    registry.add(base + "/wall/scene", [] { return std::make_unique<AlleyWallScript>(); });
    registry.add(base + "/wall/exploded/scene", [] { return std::make_unique<AlleyExplodedWallScript>(); });
    registry.add(base + "/wall/exploded/code/scene", [] { return std::make_unique<AlleyWallCodeScript>(); });
}

}  // namespace game
