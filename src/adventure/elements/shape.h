#pragma once
// A rectangle (`width`, `height`, rounded with `cornerRadius`), else a circle (`radius`), else a
// polygon (`vertices`: x, y, x, y, ...). Without any of these the element shows nothing.
#include "adventure/elements/element.h"

namespace adventure {

class Shape : public Element {
  public:
    static std::shared_ptr<Shape> create(nlohmann::json record, const ElementContext& context);

  protected:
    Shape(nlohmann::json record, const ElementContext& context);
};

}  // namespace adventure
