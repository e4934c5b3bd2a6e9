/*
 * Answers display questions by looking up the running display manager on each call and turning its
 * results into JSON. Without that manager, or without a value, a getter gives JSON null.
 */
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/display/core.h"

namespace adventure {

namespace {
Display* display() { return Game::runningManager<Display>("display"); }
}  // namespace

nlohmann::json Callbacks::Display_GetBrightness(const json& mapped) {
    auto d = display();
    // Anything but a JSON true, numbers and strings included, asks for the unmapped setting.
    return d ? json(d->getBrightness(mapped.is_boolean() && mapped.get<bool>())) : json();
}

void Callbacks::Display_SetBrightness(const json& value) {
    // Null or text becomes an empty optional instead of a type error from `get`.
    if (auto d = display())
        d->setBrightness(value.is_number() ? std::optional(value.get<double>()) : std::nullopt);
}

nlohmann::json Callbacks::Display_GetForcedSuffix() {
    auto d = display();
    auto suffix = d ? d->getForcedSuffix() : std::nullopt;
    return suffix ? json(*suffix) : json();
}

nlohmann::json Callbacks::Display_GetForcedScale() {
    auto d = display();
    auto scale = d ? d->getForcedScale() : std::nullopt;
    return scale ? json(*scale) : json();
}

nlohmann::json Callbacks::Display_GetForcedScaleMultipler() {
    auto d = display();
    return d ? json(d->getForcedScaleMultipler()) : json();
}

}  // namespace adventure
