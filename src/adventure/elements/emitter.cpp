/*
 * Builds an element whose display object is a particle emitter for the effect named in its record,
 * and passes start, stop and pause on to that object.
 */
#include "adventure/elements/emitter.h"

#include "adventure/elements/fieldReader.h"
#include "adventure/elements/services.h"
#include "platform/display/emitter.h"

namespace adventure {

namespace {
// Null when the element has no visual or the visual is of another type; the controls below test
// for that and then do nothing.
platform::EmitterObject* emitterOf(const Element& e) {
    return dynamic_cast<platform::EmitterObject*>(e.getVisual().get());
}
}  // namespace

Emitter::Emitter(nlohmann::json record, const ElementContext& context)
    : Element(ElementType::Emitter, std::move(record), context) {}

std::shared_ptr<Emitter> Emitter::create(nlohmann::json record, const ElementContext& context) {
    std::shared_ptr<Emitter> e(new Emitter(std::move(record), context));
    e->preInit();
    if (auto name = fields::optString(fields::member(e->visualRecord(), "name")))
        e->setVisual(e->services().newEmitter(*name));
    e->postInit();
    return e;
}

void Emitter::start() {
    if (auto* emitter = emitterOf(*this)) emitter->start();
}
void Emitter::stop() {
    if (auto* emitter = emitterOf(*this)) emitter->stop();
}
void Emitter::pause() {
    if (auto* emitter = emitterOf(*this)) emitter->pause();
}

}  // namespace adventure
