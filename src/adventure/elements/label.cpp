/*
 * Builds a text object from a visual record and keeps the record in step with what was used. The
 * create method runs preInit, resolves text, font, size and bounds, writes results back into the
 * record, passes the text object to setVisual and ends with postInit. Later, setText updates
 * record and object together, while getText prefers the object and falls back to the record.
 */
#include "adventure/elements/label.h"

#include "adventure/elements/fieldReader.h"
#include "adventure/elements/kindHelpers.h"
#include "adventure/elements/services.h"
#include "platform/app/runtime.h"

namespace adventure {

using fields::Json;

Label::Label(Json record, const ElementContext& context)
    : Element(ElementType::Label, std::move(record), context) {}

std::shared_ptr<Label> Label::create(Json record, const ElementContext& context) {
    std::shared_ptr<Label> e(new Label(std::move(record), context));
    e->preInit();
    Json* vp = e->visualRecordPtr();
    auto* rt = e->runtime();
    if (vp && rt) {
        Json& v = *vp;
        ElementServices& svc = e->services();
        platform::TextOptions options;
        // The platform's variant is picked before translation, so a platform can have a text key
        // of its own.
        options.text = kinds::translated(kinds::perPlatform(fields::member(v, "text"), svc), svc);
        v["text"] = options.text;

        Json font = fields::perLanguage(fields::member(v, "font"), e->language());
        if (auto name = fields::optString(font)) {
            // The platform's own font names stand for its default font.
            if (name->rfind("native.", 0) != 0) options.font = svc.font(*name).value_or("");
        }
        // Ends up empty for a platform font name or an unregistered one; an empty name also rules
        // out the retry below.
        v["font"] = options.font;

        Json size = fields::member(v, "fontSize");
        if (size.is_null()) size = fields::member(v, "size");
        options.fontSize = float(fields::asNumber(fields::perLanguage(size, e->language()), 13));
        v["fontSize"] = options.fontSize;

        float cw = rt->content().contentWidth(), ch = rt->content().contentHeight();
        // Sizes become plain numbers in the record before they are read below. One that cannot be
        // resolved is removed, so its option falls back to 0.
        for (const char* key : {"width", "height"}) {
            if (!v.contains(key)) continue;
            if (auto n = kinds::contentSize(v[key], cw, ch))
                v[key] = *n;
            else
                v.erase(key);
        }
        options.width = float(fields::asNumber(fields::member(v, "width"), 0));
        options.height = float(fields::asNumber(fields::member(v, "height"), 0));
        options.align = kinds::textAlign(fields::member(v, "align"), platform::TextAlign::Left);
        options.embossed = fields::truthy(fields::member(v, "embossed"));
        auto text = rt->display().newText(nullptr, options);
        if (!text && !options.font.empty()) {
            // A registered font whose file cannot be opened: the text still shows, in the default font.
            platform::debugLog("label: " + e->getName() + ": font " + options.font + " cannot be opened");
            options.font.clear();
            // Cleared together with the option, so the record does not go on naming a font that is
            // not in use.
            v["font"] = "";
            text = rt->display().newText(nullptr, options);
        }
        e->setVisual(text);
    }
    e->postInit();
    return e;
}

void Label::setText(const std::string& keyOrText) {
    std::string text = services().getString(keyOrText).value_or(keyOrText);
    // Written even when there is no text object, because getText then answers from the record.
    if (Json* v = visualRecordPtr()) (*v)["text"] = text;
    if (auto* t = dynamic_cast<platform::TextObject*>(getVisual().get())) t->setText(text);
}

std::string Label::getText() const {
    if (auto* t = dynamic_cast<platform::TextObject*>(getVisual().get())) return t->text();
    return fields::asString(fields::member(visualRecord(), "text"));
}

}  // namespace adventure
