/*
 * Maps the house's layout paths to the scripts that run them, by adding a factory for each path to
 * the registry. Views without behaviour of their own share one script class and differ just in the
 * scene they lead back to, while the others get a class each. A factory makes a fresh script
 * whenever it is called.
 */
#include "adventure/sceneScript.h"
#include "game/sceneScripts.h"
#include "game/town1/house/bathroom.h"
#include "game/town1/house/drawer.h"
#include "game/town1/house/kidsRoom.h"
#include "game/town1/house/mirror.h"
#include "game/town1/house/teddy.h"
#include "game/town1/house/wayBack.h"

namespace game {

void registerHouseScripts(adventure::SceneScriptRegistry& registry) {
    const std::string base = "game/content/layouts/game/town1/house";
    auto wayBack = [&](const std::string& folder, const std::string& back) {
        // The scene name is captured by value, because the factory may run after this function has
        // returned and its locals are gone.
        registry.add(base + folder + "/scene", [back] { return std::make_unique<HouseWayBackScript>(back); });
    };
    wayBack("", "outsideHouse");
    wayBack("/hall", "house");
    wayBack("/quarrow", "house");
    wayBack("/kidsRoom/blox", "houseKidsRoom");
    wayBack("/bathroom/bath", "houseBathroom");
    registry.add(base + "/drawer/scene", [] { return std::make_unique<HouseDrawerScript>(); });
    registry.add(base + "/kidsRoom/scene", [] { return std::make_unique<HouseKidsRoomScript>(); });
    registry.add(base + "/kidsRoom/teddy/scene", [] { return std::make_unique<HouseTeddyScript>(); });
    registry.add(base + "/bathroom/scene", [] { return std::make_unique<HouseBathroomScript>(); });
    registry.add(base + "/bathroom/mirror/scene", [] { return std::make_unique<HouseMirrorScript>(); });
}

}  // namespace game
