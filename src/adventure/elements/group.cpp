/*
 * Builds a container element whose visual is an empty display group created without a parent; when
 * there is no runtime, no visual is set before postInit runs.
 */
#include "adventure/elements/group.h"

#include "adventure/elements/services.h"
#include "platform/app/runtime.h"

namespace adventure {

Group::Group(nlohmann::json record, const ElementContext& context)
    : Element(ElementType::Group, std::move(record), context) {}

std::shared_ptr<Group> Group::create(nlohmann::json record, const ElementContext& context) {
    std::shared_ptr<Group> e(new Group(std::move(record), context));
    e->preInit();
    if (auto* rt = e->runtime()) e->setVisual(rt->display().newGroup(nullptr));
    e->postInit();
    return e;
}

}  // namespace adventure
