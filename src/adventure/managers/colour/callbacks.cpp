/*
 * Looks up a colour through the running colour manager, and returns null when there is none.
 */
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/colour/core.h"

namespace adventure {

nlohmann::json Callbacks::Colour_GetColourFromName(const std::string& name, bool asList,
                                                   const json& palette) {
    auto c = Game::runningManager<Colour>("colour");
    if (!c) return nullptr;
    // A palette that is not a string counts as none named.
    return c->fromName(name, asList,
                       palette.is_string() ? std::optional(palette.get<std::string>()) : std::nullopt);
}

}  // namespace adventure
