/*
 * Builds the multi-line input: create passes true to the inherited build, which picks the larger
 * default size and read-only text.
 */
#include "adventure/elements/textBox.h"

namespace adventure {

TextBox::TextBox(nlohmann::json record, const ElementContext& context)
    : TextInput(ElementType::TextBox, std::move(record), context) {}

std::shared_ptr<TextBox> TextBox::create(nlohmann::json record, const ElementContext& context) {
    std::shared_ptr<TextBox> e(new TextBox(std::move(record), context));
    e->build(true);
    return e;
}

}  // namespace adventure
