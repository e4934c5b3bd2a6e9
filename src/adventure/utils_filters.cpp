#include <memory>

#include "adventure/callbacks.h"
#include "adventure/utils.h"
#include "platform/display/group.h"

namespace adventure {

namespace {
// A group draws its children and has no fill of its own to take an effect.
bool hasFill(const platform::ObjectPtr& object) {
    return object && !std::dynamic_pointer_cast<platform::Group>(object);
}
}  // namespace

void Utils::applyFilterToObject(const platform::ObjectPtr& object, const json& filter) {
    if (!hasFill(object) || !filter.is_object()) return;
    const std::string effect = text(member(filter, "name"));
    if (effect.empty() || !truthy(Callbacks::System_ShadersSupported())) return;
    object->setEffect(effect);
    if (!object->hasEffect()) return;
    const json& params = member(filter, "params");
    if (params.is_object()) object->effectParams().update(params);
}

void Utils::applyNamedFilter(const platform::ObjectPtr& object, const std::string& name) {
    if (!hasFill(object)) return;
    const json game = Callbacks::Config_GetValue("game");  // a copy: the filter is read from it
    const json& filter = member(member(game, "filters"), name);
    if (filter.is_object()) applyFilterToObject(object, filter);
}

void Utils::applyGlobalFilter(const platform::ObjectPtr& object) { applyNamedFilter(object, "global"); }

void Utils::clearFilterFromObject(const platform::ObjectPtr& object) {
    if (hasFill(object)) object->clearEffect();
}

}  // namespace adventure
