#pragma once
// The player's face, shown beside the player's lines in the message bar.
#include "platform/display/object.h"

namespace game {

// A new 55 x 55 picture each time: the message bar takes the one it is given and removes it with
// the message. Null without a running game.
platform::ObjectPtr playerFace();

}  // namespace game
