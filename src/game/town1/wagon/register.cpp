/*
 * Maps the wagon's four layouts to factories, so that no script's constructor, which sets the
 * previous scene, runs at registration.
 */
#include "adventure/sceneScript.h"
#include "game/sceneScripts.h"
#include "game/town1/wagon/door.h"
#include "game/town1/wagon/inside.h"
#include "game/town1/wagon/map.h"
#include "game/town1/wagon/wagon.h"

namespace game {

void registerWagonScripts(adventure::SceneScriptRegistry& registry) {
    // The base has no slash at its end, so each suffix below must begin with one.
    const std::string base = "game/content/layouts/game/town1/wagon";
    registry.add(base + "/scene", [] { return std::make_unique<WagonScript>(); });
    registry.add(base + "/door/scene", [] { return std::make_unique<WagonDoorScript>(); });
    registry.add(base + "/inside/scene", [] { return std::make_unique<WagonInsideScript>(); });
    registry.add(base + "/map/scene", [] { return std::make_unique<WagonMapScript>(); });
}

}  // namespace game
