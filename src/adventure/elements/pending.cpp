/*
 * Creates an element that has no visual of its own: create logs the element's name and type, then
 * runs preInit and postInit back to back, with no setVisual between them as the drawable kinds
 * have.
 */
#include "adventure/elements/pending.h"

#include "platform/core/files.h"

namespace adventure {

PendingElement::PendingElement(const std::string& type, nlohmann::json record, const ElementContext& context)
    : Element(type, std::move(record), context) {}

std::shared_ptr<PendingElement> PendingElement::create(const std::string& type, nlohmann::json record,
                                                       const ElementContext& context) {
    std::shared_ptr<PendingElement> e(new PendingElement(type, std::move(record), context));
    platform::debugLog("element: " + e->getName() + " of type " + type + " shows nothing yet");
    e->preInit();
    e->postInit();
    return e;
}

}  // namespace adventure
