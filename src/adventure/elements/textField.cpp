/*
 * Builds the single-line input: create passes false to the inherited build, which makes it
 * editable unless the record says otherwise.
 */
#include "adventure/elements/textField.h"

namespace adventure {

TextField::TextField(nlohmann::json record, const ElementContext& context)
    : TextInput(ElementType::TextField, std::move(record), context) {}

std::shared_ptr<TextField> TextField::create(nlohmann::json record, const ElementContext& context) {
    std::shared_ptr<TextField> e(new TextField(std::move(record), context));
    e->build(false);
    return e;
}

}  // namespace adventure
