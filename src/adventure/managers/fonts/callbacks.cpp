/*
 * Registers and looks up font files through the running fonts manager. Without it, adding does
 * nothing, and a lookup gives JSON null, as for an unregistered name.
 */
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/fonts/core.h"

namespace adventure {

namespace {
Fonts* fonts() { return Game::runningManager<Fonts>("fonts"); }
}  // namespace

void Callbacks::Fonts_AddFont(const std::string& name, const std::string& path) {
    if (auto f = fonts()) f->add(name, path);
}

nlohmann::json Callbacks::Fonts_GetFont(const std::string& name) {
    auto f = fonts();
    auto path = f ? f->get(name) : std::nullopt;
    return path ? nlohmann::json(*path) : nlohmann::json();
}

}  // namespace adventure
