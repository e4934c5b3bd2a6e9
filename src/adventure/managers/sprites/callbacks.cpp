/*
 * Connects the game's callbacks to the running "sprites" manager. Without one, adding does nothing
 * and a lookup gives null, the same answer as for an unknown name.
 */
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/sprites/core.h"

namespace adventure {

void Callbacks::Sprites_AddSprite(const std::string& name, const json& record) {
    if (auto s = Game::runningManager<Sprites>("sprites")) s->add(name, record);
}

nlohmann::json Callbacks::Sprites_GetSprite(const std::string& name) {
    auto s = Game::runningManager<Sprites>("sprites");
    return s ? s->get(name) : json();
}

}  // namespace adventure
