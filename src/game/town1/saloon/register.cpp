/*
 * Ties the main room, the bar and the bar photo to their layout paths; each factory builds a new
 * script whenever it is called, so no script object is shared.
 */
#include "game/sceneScripts.h"
#include "game/town1/saloon/bar.h"
#include "game/town1/saloon/barPhoto.h"
#include "game/town1/saloon/mainRoom.h"

namespace game {

void registerSaloonScripts(adventure::SceneScriptRegistry& registry) {
    const std::string folder = "game/content/layouts/game/town1/saloon/";
    registry.add(folder + "scene", [] { return std::make_unique<SaloonMainRoomScript>(); });
    registry.add(folder + "bar/scene", [] { return std::make_unique<SaloonBarScript>(); });
    registry.add(folder + "bar/photo/scene", [] { return std::make_unique<SaloonBarPhotoScript>(); });
}

}  // namespace game
