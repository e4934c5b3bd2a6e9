#pragma once
// The scripted player's commands that speak of the game: flags, saving, loading, suspending,
// scenes and elements, and the dump of the game's state.
#include <nlohmann/json.hpp>

#include "app/script.h"

namespace adventure {
class Game;
}

namespace app {

void registerGameCommands(ScriptPlayer& player, adventure::Game& game);
// What `dump` writes: the current slot, its flags, the open overlays, the primary scene and the
// audio channels that play.
nlohmann::json dumpGame(adventure::Game& game);

}  // namespace app
