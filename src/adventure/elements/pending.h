#pragma once
// Stands in for the kinds that are not built yet (text fields, text boxes, web views): it keeps
// its record and type and shows nothing.
#include "adventure/elements/element.h"

namespace adventure {

class PendingElement : public Element {
  public:
    static std::shared_ptr<PendingElement> create(const std::string& type, nlohmann::json record,
                                                  const ElementContext& context);

  protected:
    PendingElement(const std::string& type, nlohmann::json record, const ElementContext& context);
};

}  // namespace adventure
