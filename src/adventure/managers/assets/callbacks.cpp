/*
 * Answers the facade's asset calls from the manager running as "assets". Without one, an image
 * sheet query returns nothing, a cached size is null and a size to store is dropped.
 */
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/assets/core.h"

namespace adventure {

namespace {
Assets* assets() { return Game::runningManager<Assets>("assets"); }
}  // namespace

std::optional<Callbacks::ImageSheetResult> Callbacks::Assets_GetImageSheet(const std::string& name) {
    auto a = assets();
    return a ? a->getImageSheet(name) : std::nullopt;
}

nlohmann::json Callbacks::Assets_GetCachedSize(const std::string& key) {
    auto a = assets();
    return a ? a->getCachedSize(key) : json();
}

void Callbacks::Assets_SetCachedSize(const std::string& key, double width, double height) {
    if (auto a = assets()) a->setCachedSize(key, width, height);
}

}  // namespace adventure
