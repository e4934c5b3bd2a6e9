/*
 * Registers a script factory for each of the street's scene layouts. The saloon and wagon fronts
 * have classes of their own, while the other three share one class and differ only in the scene
 * name they lead back to.
 */
#include <memory>

#include "game/sceneScripts.h"
#include "game/town1/street/closeUps.h"
#include "game/town1/street/saloonFront.h"
#include "game/town1/street/wagonFront.h"

namespace game {

void registerStreetScripts(adventure::SceneScriptRegistry& registry) {
    // This base ends in a slash, so the folders added below must begin without one.
    const std::string base = "game/content/layouts/game/town1/outside/";
    registry.add(base + "saloon/scene", [] { return std::make_unique<OutsideSaloonScript>(); });
    registry.add(base + "shop/scene", [] { return std::make_unique<StreetWayBackScript>("outsideSaloon"); });
    registry.add(base + "shop/poster/scene",
                 [] { return std::make_unique<StreetWayBackScript>("outsideShop"); });
    registry.add(base + "wagon/scene", [] { return std::make_unique<OutsideWagonScript>(); });
    registry.add(base + "wagon/wheel/scene",
                 [] { return std::make_unique<StreetWayBackScript>("outsideWagon"); });
}

}  // namespace game
