#pragma once
// A container that later elements join by naming it in `visual.group`. Its `x` and `y` are raw
// positions, so its members keep their centre-based positions inside it.
#include "adventure/elements/element.h"

namespace adventure {

class Group : public Element {
  public:
    static std::shared_ptr<Group> create(nlohmann::json record, const ElementContext& context);

  protected:
    Group(nlohmann::json record, const ElementContext& context);
};

}  // namespace adventure
