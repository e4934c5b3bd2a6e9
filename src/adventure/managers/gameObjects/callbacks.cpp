/*
 * Hands out a live game object by name, or null when the manager is not running or lacks it.
 */
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/gameObjects/core.h"

namespace adventure {

std::shared_ptr<GameObject> Callbacks::GameObjects_GetObject(const std::string& name) {
    auto manager = Game::runningManager<GameObjects>(GameObjects::kName);
    return manager ? manager->getObject(name) : nullptr;
}

}  // namespace adventure
