#include "adventure/elements/textInput.h"

#include "adventure/elements/fieldReader.h"
#include "adventure/elements/kindHelpers.h"
#include "adventure/elements/services.h"
#include "adventure/layout.h"
#include "adventure/sceneScript.h"
#include "platform/app/runtime.h"
#include "platform/widgets/text_field.h"

namespace adventure {

using fields::Json;
using platform::widgets::InputType;

namespace {

// Text that a record gives as a string or a number; anything else is "".
std::string plainText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return "";
}

std::optional<platform::Color> colourOf(const Json& list) {
    if (!list.is_array() || list.empty()) return std::nullopt;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < 4 && i < list.size(); ++i) c[i] = float(fields::asNumber(list[i], 1));
    return platform::Color{c[0], c[1], c[2], c[3]};
}

InputType inputType(const Json& value, const std::string& element) {
    std::string name = fields::asString(value, "default");
    if (name == "number") return InputType::Number;
    if (name == "decimal") return InputType::Decimal;
    if (name == "phone") return InputType::Phone;
    // Addresses and the rest take any text: there is no keyboard of their own to choose here.
    if (name != "default" && name != "email" && name != "url" && name != "no-emoji")
        platform::debugLog("textField: " + element + ": unknown inputType \"" + name +
                           "\"; any text is taken");
    return InputType::Default;
}

}  // namespace

TextInput::TextInput(const std::string& type, Json record, const ElementContext& context)
    : Element(type, std::move(record), context) {}

void TextInput::build(bool box) {
    preInit();
    Json* vp = visualRecordPtr();
    auto* rt = runtime();
    if (vp && rt) {
        Json& v = *vp;
        ElementServices& svc = services();
        platform::widgets::TextFieldOptions o;
        o.multiline = box;
        float cw = rt->content().contentWidth(), ch = rt->content().contentHeight();
        o.width = float(kinds::contentSize(fields::member(v, "width"), cw, ch).value_or(box ? 200 : 160));
        o.height = float(kinds::contentSize(fields::member(v, "height"), cw, ch).value_or(box ? 100 : 30));
        o.text = plainText(fields::member(v, "text"));
        o.placeholder = kinds::translated(fields::member(v, "placeholder"), svc);
        // The platform's own font names ("native.systemFont", ...) stand for the default font, as does
        // a name no font is registered under.
        Json font = fields::perLanguage(fields::member(v, "font"), language());
        if (auto name = fields::optString(font); name && name->rfind("native.", 0) != 0)
            o.font = svc.font(*name).value_or("");
        if (v.contains("font")) v["font"] = o.font;
        Json size = fields::perLanguage(fields::member(v, "fontSize"), language());
        o.fontSize = float(fields::asNumber(size, platform::widgets::Style::fontSize));
        if (o.fontSize <= 0) o.fontSize = platform::widgets::Style::fontSize;
        v["fontSize"] = o.fontSize;
        o.align = kinds::textAlign(fields::member(v, "align"), platform::TextAlign::Left);
        o.secure = fields::truthy(fields::member(v, "isSecure"));
        o.inputType = inputType(fields::member(v, "inputType"), getName());
        // A box shows text unless it is made editable; a field takes typing unless it is told not to.
        o.editable = fields::asBool(fields::member(v, "isEditable"), !box);
        control_ = platform::widgets::TextField::create(*rt, nullptr, o);
        control_->setPosition(float(fields::asNumber(fields::member(v, "x"))),
                              float(fields::asNumber(fields::member(v, "y"))));
        setVisual(control_);
        listen();
    }
    postInit();
    if (control_ && vp) {
        // postInit has turned colour names into lists; the fill colour wins over the text colour.
        const Json& fill = fields::member(*vp, "fillColour");
        if (auto c = colourOf(fill.is_array() ? fill : fields::member(*vp, "textColour")))
            control_->setColor(*c);
    }
}

void TextInput::listen() {
    auto method = fields::optString(fields::member(visualRecord(), "listener"));
    if (!method) return;
    LayoutOwner* scene = owner() ? owner()->owner() : nullptr;
    SceneScript* script = scene ? scene->ownerScript() : nullptr;
    // Only a method there now is called: one added later is not seen.
    if (!script || !script->hasMethod(*method)) {
        platform::debugLog(getType() + ": " + getName() + ": the scene's script has no method \"" + *method +
                           "\"; its input goes unheard");
        return;
    }
    std::weak_ptr<Element> weak = weak_from_this();
    control_->setListener([weak, name = *method](const platform::widgets::TextInputEvent& e) {
        auto self = weak.lock();
        if (!self || self->destroyed() || !self->owner() || !self->owner()->owner()) return;
        if (SceneScript* s = self->owner()->owner()->ownerScript())
            s->callMethod(name, *self, eventRecord(e));
    });
}

Json TextInput::eventRecord(const platform::widgets::TextInputEvent& e) {
    Json out = {{"name", "userInput"}, {"phase", e.phase}, {"text", e.text}};
    if (e.phase == "editing") {
        out["oldText"] = e.oldText;
        out["newCharacters"] = e.newCharacters;
        out["startPosition"] = e.startPosition;
        out["numDeleted"] = e.numDeleted;
    }
    return out;
}

void TextInput::destroy() {
    if (destroyed()) return;
    bool focused = control_ && control_->hasFocus();
    auto* rt = runtime();
    // Taken down first, so that the control's going tells the script nothing.
    Element::destroy();
    if (focused && rt) rt->input().dropKeyboardFocus();
}

std::string TextInput::getText() const { return control_ ? control_->text() : ""; }

void TextInput::setText(const std::string& text) {
    if (Json* v = visualRecordPtr()) (*v)["text"] = text;
    if (control_) control_->setText(text);
}

}  // namespace adventure
