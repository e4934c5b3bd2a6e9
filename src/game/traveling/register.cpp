/*
 * Ties the traveling layout's path to a factory that makes a new TravelingScript on each call.
 */
#include <memory>

#include "game/sceneScripts.h"
#include "game/traveling/traveling.h"

namespace game {

void registerTravelingScripts(adventure::SceneScriptRegistry& registry) {
    registry.add("game/content/layouts/game/traveling/scene",
                 [] { return std::make_unique<TravelingScript>(); });
}

}  // namespace game
