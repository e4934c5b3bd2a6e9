// The saloon's rooms behind the bar's public side: the cellar, the hallway, the piano, the
// painting and the poker room, with their close-ups.
#include <memory>

#include "game/sceneScripts.h"
#include "game/town1/saloon/cellar.h"
#include "game/town1/saloon/hallway.h"
#include "game/town1/saloon/piano.h"
#include "game/town1/saloon/pokerRoom.h"
#include "game/town1/saloon/pokerTable.h"
#include "game/town1/saloon/wayBack.h"

namespace game {

namespace {

// Callers give only the part of the path that differs: pokerRoom/table becomes
// game/content/layouts/game/town1/saloon/pokerRoom/table/scene. A key that does not match the
// layout's path exactly would leave the script under the wrong name.
void addSaloonBackRoom(adventure::SceneScriptRegistry& registry, const std::string& folder,
                       adventure::SceneScriptFactory factory) {
    registry.add("game/content/layouts/game/town1/saloon/" + folder + "/scene", std::move(factory));
}

// For scripts whose constructor takes no arguments; each call of the factory makes a new one.
template <class Script>
adventure::SceneScriptFactory saloonBackScript() {
    return [] { return std::make_unique<Script>(); };
}

// The name is captured by copy because the factory outlives this call, and the reference may be to
// a temporary made from a literal.
adventure::SceneScriptFactory saloonCloseUpLeadingTo(const std::string& wayBack) {
    return [wayBack] { return std::make_unique<SaloonWayBackScript>(wayBack); };
}

}  // namespace

void registerSaloonBackRoomScripts(adventure::SceneScriptRegistry& registry) {
    addSaloonBackRoom(registry, "cellar", saloonBackScript<SaloonCellarScript>());
    addSaloonBackRoom(registry, "cellar/barrel", saloonBackScript<SaloonCellarBarrelScript>());
    // Leads straight to the cellar and not to the barrel close-up, which shows the pipe still
    // plugged.
    addSaloonBackRoom(registry, "cellar/barrel/unplugged", saloonCloseUpLeadingTo("saloonCellar"));
    addSaloonBackRoom(registry, "hallway", saloonBackScript<SaloonHallwayScript>());
    addSaloonBackRoom(registry, "painting", saloonCloseUpLeadingTo("saloon"));
    addSaloonBackRoom(registry, "piano", saloonBackScript<SaloonPianoScript>());
    addSaloonBackRoom(registry, "piano/open", saloonBackScript<SaloonPianoOpenScript>());
    addSaloonBackRoom(registry, "pokerRoom", saloonBackScript<SaloonPokerRoomScript>());
    addSaloonBackRoom(registry, "pokerRoom/drinkPoster", saloonCloseUpLeadingTo("saloonPokerRoom"));
    addSaloonBackRoom(registry, "pokerRoom/table", saloonBackScript<SaloonPokerTableScript>());
}

}  // namespace game
