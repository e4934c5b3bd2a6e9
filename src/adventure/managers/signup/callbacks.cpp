/*
 * Hands a sign-up to the running "signup" manager; while none runs, the fields are dropped and the
 * callback never hears anything.
 */
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/signup/core.h"

namespace adventure {

void Callbacks::Signup_Submit(const json& fields, Reply callback) {
    if (auto s = Game::runningManager<Signup>("signup")) s->submit(fields, std::move(callback));
}

}  // namespace adventure
