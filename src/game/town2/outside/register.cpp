/*
 * Ties the layout paths of the street, the church surroundings and the reserved plot to factories
 * for their scripts, each building a new one when called.
 */
#include <memory>

#include "game/sceneScripts.h"
#include "game/town2/outside/bearRoom.h"
#include "game/town2/outside/churchSteps.h"
#include "game/town2/outside/graves.h"
#include "game/town2/outside/reservedPlot.h"
#include "game/town2/outside/street.h"
#include "game/town2/outside/wayBack.h"

namespace game {

void registerTown2OutsideScripts(adventure::SceneScriptRegistry& registry) {
    const std::string base = "game/content/layouts/game/town2/outside";
    registry.add(base + "/scene", [] { return std::make_unique<Town2StreetScript>(); });
    // This scene uses a shared script that takes a scene name as its argument, here town2Outside,
    // instead of a class of its own.
    registry.add(base + "/church/scene", [] { return std::make_unique<Town2WayBackScript>("town2Outside"); });
    registry.add(base + "/church/steps/scene", [] { return std::make_unique<Town2ChurchStepsScript>(); });
    registry.add(base + "/church/graves/scene", [] { return std::make_unique<Town2GravesScript>(); });
    // The door and the room inside are separate scenes with separate scripts; the steps choose
    // between them by BearRoomUnlocked.
    registry.add(base + "/church/reservedPlotDoor/scene",
                 [] { return std::make_unique<Town2ReservedPlotScript>(); });
    registry.add(base + "/church/reservedPlotDoor/inside/scene",
                 [] { return std::make_unique<Town2BearRoomScript>(); });
}

}  // namespace game
