/*
 * Builds an element from its record by running preInit and postInit back to back, setting no
 * visual in between.
 */
#include "adventure/elements/blank.h"

namespace adventure {

Blank::Blank(nlohmann::json record, const ElementContext& context)
    : Element(ElementType::Group, std::move(record), context) {}

std::shared_ptr<Blank> Blank::create(nlohmann::json record, const ElementContext& context) {
    std::shared_ptr<Blank> e(new Blank(std::move(record), context));
    e->preInit();
    e->postInit();
    return e;
}

}  // namespace adventure
