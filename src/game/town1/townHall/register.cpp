/*
 * Ties each town hall layout path to a factory, so a script, whose constructor sets the way back,
 * is built only when the registry asks for it.
 */
#include <memory>

#include "game/sceneScripts.h"
#include "game/town1/townHall/townHall.h"

namespace game {

void registerTownHallScripts(adventure::SceneScriptRegistry& registry) {
    const std::string base = "game/content/layouts/game/town1/";
    // The street front needs nothing but a way back, so its script is simply given the scene to
    // return to.
    registry.add(base + "outside/townHall/scene",
                 [] { return std::make_unique<TownHallWayBackScript>("outsideShop"); });
    registry.add(base + "townHall/scene", [] { return std::make_unique<TownHallScript>(); });
    registry.add(base + "townHall/board/scene", [] { return std::make_unique<TownHallBoardScript>(); });
    registry.add(base + "townHall/box/scene", [] { return std::make_unique<TownHallBoxScript>(); });
    registry.add(base + "townHall/box/open/scene", [] { return std::make_unique<TownHallBoxOpenScript>(); });
}

}  // namespace game
