/*
 * Forwards shake requests to the running game's shaker; when none is found they are dropped, and a
 * completion function passed along is never called.
 */
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/shaker/core.h"

namespace adventure {

void Callbacks::Shaker_ShakeScene(Time durationMs, std::function<void()> onComplete) {
    if (auto s = Game::runningManager<Shaker>("shaker")) s->shakeScene(durationMs, std::move(onComplete));
}

void Callbacks::Shaker_SetPower(std::optional<double> x, std::optional<double> y) {
    if (auto s = Game::runningManager<Shaker>("shaker")) s->setPower(x, y);
}

}  // namespace adventure
