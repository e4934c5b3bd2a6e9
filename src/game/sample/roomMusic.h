#pragma once
// A room's own music: it starts softly when the room is entered and loops until the room is left.
// (Music areas, which carry a track across several rooms, will take this over.)
#include <string>

namespace game {

void startRoomMusic(const std::string& name);
void stopRoomMusic(const std::string& name);

}  // namespace game
