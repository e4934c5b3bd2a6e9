/*
 * Binds the changing room, its mirror and the curtain scene to the factories that build their
 * scripts.
 */
#include "adventure/sceneScript.h"
#include "game/sceneScripts.h"
#include "game/town2/changingRoom/changingRoom.h"
#include "game/town2/changingRoom/curtain.h"
#include "game/town2/changingRoom/mirror.h"

namespace game {

void registerChangingRoomScripts(adventure::SceneScriptRegistry& registry) {
    // The shared prefix stops at game because the curtain's layout lies in changing, beside town2
    // and not under it.
    const std::string layouts = "game/content/layouts/game";
    registry.add(layouts + "/town2/changingRoom/scene",
                 [] { return std::make_unique<ChangingRoomScript>(); });
    registry.add(layouts + "/town2/changingRoom/mirror/scene",
                 [] { return std::make_unique<ChangingRoomMirrorScript>(); });
    registry.add(layouts + "/changing/scene", [] { return std::make_unique<ChangingInterstitialScript>(); });
}

}  // namespace game
