#pragma once
// A text input of several lines that wrap: the engine's text box centred on the element's position.
// It takes typing only when `isEditable` is true; otherwise it shows (and scrolls) its text.
#include "adventure/elements/textInput.h"

namespace adventure {

class TextBox : public TextInput {
  public:
    static std::shared_ptr<TextBox> create(nlohmann::json record, const ElementContext& context);

  protected:
    TextBox(nlohmann::json record, const ElementContext& context);
};

}  // namespace adventure
