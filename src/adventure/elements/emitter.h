#pragma once
// A particle emitter of a named effect (`visual.name`); without the effect's file it has no display.
#include "adventure/elements/element.h"

namespace adventure {

class Emitter : public Element {
  public:
    static std::shared_ptr<Emitter> create(nlohmann::json record, const ElementContext& context);
    // The emitter's own controls; nothing without an emitter.
    void start();
    void stop();
    void pause();

  protected:
    Emitter(nlohmann::json record, const ElementContext& context);
};

}  // namespace adventure
