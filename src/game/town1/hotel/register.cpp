/*
 * Ties the hotel's layout paths outside the bedroom to factories that each make a new script when
 * called. Nothing kept in a script's fields therefore passes to the next one made, and progress
 * has to live in flags. The hall, the register and the table share one class and differ only in
 * the scene name given to it.
 */
#include "adventure/sceneScript.h"
#include "game/sceneScripts.h"
#include "game/town1/hotel/desk.h"
#include "game/town1/hotel/kitchen.h"
#include "game/town1/hotel/lobby.h"
#include "game/town1/hotel/tableOpen.h"
#include "game/town1/hotel/tablePuzzle.h"
#include "game/town1/hotel/tokenMachine.h"
#include "game/town1/hotel/wayBack.h"

namespace game {

void registerHotelScripts(adventure::SceneScriptRegistry& registry) {
    const std::string base = "game/content/layouts/game/town1/hotel";
    registry.add(base + "/scene", [] { return std::make_unique<HotelLobbyScript>(); });
    registry.add(base + "/hall/scene", [] { return std::make_unique<HotelWayBackScript>("hotel"); });
    registry.add(base + "/desk/scene", [] { return std::make_unique<HotelDeskScript>(); });
    // The register is reached from the desk, so it names hotelDesk, while the hall and the table
    // name hotel.
    registry.add(base + "/desk/register/scene",
                 [] { return std::make_unique<HotelWayBackScript>("hotelDesk"); });
    registry.add(base + "/kitchen/scene", [] { return std::make_unique<HotelKitchenScript>(); });
    registry.add(base + "/kitchen/tokenMachine/scene",
                 [] { return std::make_unique<HotelTokenMachineScript>(); });
    registry.add(base + "/table/scene", [] { return std::make_unique<HotelWayBackScript>("hotel"); });
    registry.add(base + "/table/puzzle/scene", [] { return std::make_unique<HotelTablePuzzleScript>(); });
    registry.add(base + "/table/puzzle/open/scene", [] { return std::make_unique<HotelTableOpenScript>(); });
}

}  // namespace game
