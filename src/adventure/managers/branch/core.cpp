/*
 * Holds the current branch name and passes resets on to the game.
 */
#include "adventure/managers/branch/core.h"

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/game.h"

namespace adventure {

void Branch::set(const std::optional<std::string>& name) {
    current_ = name.value_or(DEFAULT);
    // Announced after storing, so a listener that calls get() sees the new name.
    announce(game_.events(), "branch", "set", {{"branch", get()}});
}

void Branch::reset(const std::optional<std::string>& name) { Callbacks::Game_Reset(name.value_or(get())); }

}  // namespace adventure
