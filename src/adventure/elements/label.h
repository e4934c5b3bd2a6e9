#pragma once
// A text looked up by text key in the current language (the key itself when there is no string).
#include "adventure/elements/element.h"

namespace adventure {

class Label : public Element {
  public:
    static std::shared_ptr<Label> create(nlohmann::json record, const ElementContext& context);
    // Shows the current language's string of the key, or the argument itself.
    void setText(const std::string& keyOrText);
    std::string getText() const;

  protected:
    Label(nlohmann::json record, const ElementContext& context);
};

}  // namespace adventure
