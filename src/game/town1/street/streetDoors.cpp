/*
 * Guards a change of scene with a lookup of its alias, and falls back to a spoken line when the
 * lookup fails.
 */
#include "game/town1/street/streetDoors.h"

#include "adventure/callbacks.h"
#include "game/common/room.h"

namespace game::street {

using adventure::Callbacks;

// Only a string result counts as a scene; a null or any other value means unknown.
bool sceneKnown(const std::string& alias) { return Callbacks::Scene_GetSceneFromAlias(alias).is_string(); }

adventure::PressResult enterOrSay(const std::string& alias, const std::string& lineKey) {
    if (!sceneKnown(alias)) return handled(lineKey, 3000);
    Callbacks::Game_ChangeScene(alias);
    return handled();
}

void enterOrShow(const std::string& alias, const std::string& lineKey) {
    if (!sceneKnown(alias))
        say(lineKey, 3000);
    else
        Callbacks::Game_ChangeScene(alias);
}

}  // namespace game::street
