#pragma once
// An element without a display object: the kind of records without `visual`, such as the
// layout's data record. It reports the type "group".
#include "adventure/elements/element.h"

namespace adventure {

class Blank : public Element {
  public:
    static std::shared_ptr<Blank> create(nlohmann::json record, const ElementContext& context);

  protected:
    Blank(nlohmann::json record, const ElementContext& context);
};

}  // namespace adventure
