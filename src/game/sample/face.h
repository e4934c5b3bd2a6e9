#pragma once
// The faces shown beside spoken lines in the message bar.
#include <string>

#include "platform/display/object.h"

namespace game {

// A new 55 x 55 picture of "images/faces/<file>" each time: the message bar takes the one it is
// given and removes it with the message. Null without a running game.
platform::ObjectPtr face(const std::string& file);
inline platform::ObjectPtr playerFace() { return face("player.png"); }
inline platform::ObjectPtr shopkeeperFace() { return face("shopkeeper.png"); }

}  // namespace game
