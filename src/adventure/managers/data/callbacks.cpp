/*
 * Loads a box through the game's data manager, or returns null without a game or manager.
 */
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/data/core.h"

namespace adventure {

std::shared_ptr<DataBox> Callbacks::Data_LoadBox(const std::string& name) {
    auto game = Game::instance();
    auto data = game ? game->getManager<Data>("data") : nullptr;
    return data ? data->loadBox(name) : nullptr;
}

}  // namespace adventure
