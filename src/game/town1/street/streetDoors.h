#pragma once
// Some doors of the street lead to rooms that the game may not hold yet (a scene without an entry
// in the scene table). Such a door changes to its room once the room is known and, until then,
// answers with the player's line instead of a change of scene that would quietly do nothing.
#include <string>

#include "adventure/sceneScript.h"

namespace game::street {

// True when the alias names a scene of the current branch.
bool sceneKnown(const std::string& alias);

// Changes to the alias when it is known; otherwise the press shows the line (3000 ms, player).
adventure::PressResult enterOrSay(const std::string& alias, const std::string& lineKey);
// The same outside a press: the line goes straight to the message bar.
void enterOrShow(const std::string& alias, const std::string& lineKey);

}  // namespace game::street
