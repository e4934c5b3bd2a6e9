/*
 * Turns the type name of a layout record into a finished element. makeElement looks the name up in
 * a table built on first use and hands record and context to the create function of the matching
 * class, so a new kind needs an entry in that table besides its class. An unknown name gives null
 * instead of an exception, and callers have to allow for that.
 */
#include <functional>
#include <map>

#include "adventure/elements/animation.h"
#include "adventure/elements/blank.h"
#include "adventure/elements/button.h"
#include "adventure/elements/element.h"
#include "adventure/elements/emitter.h"
#include "adventure/elements/frameAnim.h"
#include "adventure/elements/group.h"
#include "adventure/elements/image.h"
#include "adventure/elements/label.h"
#include "adventure/elements/shape.h"
#include "adventure/elements/sprite.h"
#include "adventure/elements/textBox.h"
#include "adventure/elements/textField.h"
#include "adventure/elements/toggleButton.h"
#include "adventure/elements/webView.h"
#include "platform/core/files.h"

namespace adventure {

namespace {

using Maker = std::function<ElementPtr(nlohmann::json, const ElementContext&)>;

// Gives a class's own create the signature the table stores; what it returns must convert to
// ElementPtr.
template <class Kind>
Maker kind() {
    return [](nlohmann::json record, const ElementContext& context) -> ElementPtr {
        return Kind::create(std::move(record), context);
    };
}

const std::map<std::string, Maker>& registry() {
    static const std::map<std::string, Maker> kinds = {
        {ElementType::Blank, kind<Blank>()},
        {ElementType::Image, kind<Image>()},
        {ElementType::Shape, kind<Shape>()},
        {ElementType::Button, kind<Button>()},
        {ElementType::ToggleButton, kind<ToggleButton>()},
        {ElementType::Label, kind<Label>()},
        {ElementType::Group, kind<Group>()},
        {ElementType::Sprite, kind<Sprite>()},
        {ElementType::TextField, kind<TextField>()},
        {ElementType::TextBox, kind<TextBox>()},
        {ElementType::WebView, kind<WebView>()},
        {ElementType::Emitter, kind<Emitter>()},
        {ElementType::Animation, kind<Animation>()},
        {ElementType::FrameAnim, kind<FrameAnim>()},
    };
    return kinds;
}

}  // namespace

ElementPtr makeElement(const std::string& type, nlohmann::json record, const ElementContext& context) {
    auto it = registry().find(type);
    // Names must match exactly, upper and lower case included. The record is moved from only once
    // a maker is found.
    if (it == registry().end()) {
        platform::debugLog("layout: no element kind for the type \"" + type + "\"; the record is skipped");
        return nullptr;
    }
    return it->second(std::move(record), context);
}

}  // namespace adventure
