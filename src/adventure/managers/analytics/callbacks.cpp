/*
 * Passes the facade's analytics calls to the manager running as "analytics"; when there is none,
 * both calls do nothing, so callers need no check.
 */
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/analytics/core.h"

namespace adventure {

namespace {
Analytics* analytics() { return Game::runningManager<Analytics>("analytics"); }
}  // namespace

void Callbacks::Analytics_LogEvent(const std::vector<json>& arguments) {
    if (auto a = analytics()) a->logEvent(arguments);
}

void Callbacks::Analytics_LogScreenName(const std::string& name) {
    if (auto a = analytics()) a->logScreenName(name);
}

}  // namespace adventure
