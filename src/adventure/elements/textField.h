#pragma once
// A single-line text input: the engine's text field centred on the element's position. Enter
// submits what was typed.
#include "adventure/elements/textInput.h"

namespace adventure {

class TextField : public TextInput {
  public:
    static std::shared_ptr<TextField> create(nlohmann::json record, const ElementContext& context);

  protected:
    TextField(nlohmann::json record, const ElementContext& context);
};

}  // namespace adventure
