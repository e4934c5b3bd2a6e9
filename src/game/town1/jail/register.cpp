/*
 * Ties the jail's three layouts to their scripts: the jail room has a script of its own, while the
 * poster and the voucher share one close-up script, built anew on each factory call.
 */
#include "adventure/sceneScript.h"
#include "game/sceneScripts.h"
#include "game/town1/jail/closeUps.h"
#include "game/town1/jail/jail.h"

namespace game {

void registerJailScripts(adventure::SceneScriptRegistry& registry) {
    const std::string base = "game/content/layouts/game/town1/jail";
    registry.add(base + "/scene", [] { return std::make_unique<JailScript>(); });
    registry.add(base + "/poster/scene", [] { return std::make_unique<JailCloseUpScript>(); });
    registry.add(base + "/voucher/scene", [] { return std::make_unique<JailCloseUpScript>(); });
}

}  // namespace game
