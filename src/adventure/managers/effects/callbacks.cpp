/*
 * Passes an emitter request to the running effects manager; the result is null without one.
 */
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/effects/core.h"

namespace adventure {

platform::ObjectPtr Callbacks::Effects_NewEmitter(const std::string& name) {
    auto e = Game::runningManager<Effects>("effects");
    return e ? e->newEmitter(name) : nullptr;
}

}  // namespace adventure
