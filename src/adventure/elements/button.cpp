#include "adventure/elements/button.h"

#include "adventure/elements/fieldReader.h"
#include "adventure/elements/kindHelpers.h"
#include "adventure/elements/services.h"
#include "platform/app/runtime.h"

namespace adventure {

using fields::Json;

namespace {

platform::Color colourOr(const Json& list, platform::Color fallback) {
    if (!list.is_array()) return fallback;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < 4 && i < list.size(); ++i) c[i] = float(fields::asNumber(list[i], 1));
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace

Button::Button(Json record, const ElementContext& context)
    : Element(ElementType::Button, std::move(record), context) {}

std::shared_ptr<Button> Button::create(Json record, const ElementContext& context) {
    std::shared_ptr<Button> e(new Button(std::move(record), context));
    e->preInit();
    e->build();
    e->postInit();
    return e;
}

void Button::build() {
    Json* vp = visualRecordPtr();
    auto* rt = runtime();
    if (!vp || !rt) return;
    Json& v = *vp;
    ElementServices& svc = services();
    auto& display = rt->display();
    std::string forced = svc.forcedSuffix();

    // Images: the language variant when the scene folder has it, else the plain file.
    auto pick = [&](const char* key) -> std::optional<std::string> {
        auto name = fields::optString(fields::member(v, key));
        if (!name) return std::nullopt;
        std::string variant = kinds::variantName(*name, "-" + svc.languageCode().value_or(""), forced);
        if (display.resolveImage(folder() + "/" + variant, baseDir())) {
            v[key] = variant;
            return variant;
        }
        return kinds::variantName(*name, "", forced);
    };
    auto normalFile = pick("default");
    auto overFile = pick("over");

    double forcedScale = svc.forcedScale() > 0 ? svc.forcedScale() : 1;
    if (normalFile && (!fields::member(v, "width").is_number() || !fields::member(v, "height").is_number())) {
        if (auto measured = display.newImage(nullptr, folder() + "/" + *normalFile, baseDir())) {
            v["width"] = measured->width() / forcedScale;
            v["height"] = measured->height() / forcedScale;
            measured->removeSelf();
        }
    }
    float w = float(fields::asNumber(fields::member(v, "width"), 0) * forcedScale);
    float h = float(fields::asNumber(fields::member(v, "height"), 0) * forcedScale);

    Json font = fields::perLanguage(fields::member(v, "font"), language());
    v["font"] = font;
    Json size = fields::member(v, "fontSize");
    if (size.is_null()) size = fields::member(v, "size");
    float fontSize = float(fields::asNumber(fields::perLanguage(size, language()), 13));
    v["fontSize"] = fontSize;
    v["text"] = kinds::perPlatform(fields::member(v, "text"), svc);

    auto group = display.newGroup(nullptr);
    group->name = getName();
    auto image = [&](const std::optional<std::string>& file) -> platform::ObjectPtr {
        if (!file) return nullptr;
        std::string path = folder() + "/" + *file;
        platform::ObjectPtr o =
            w > 0 && h > 0 ? platform::ObjectPtr(display.newImageRect(group.get(), path, w, h, baseDir()))
                           : platform::ObjectPtr(display.newImage(group.get(), path, baseDir()));
        if (!o) platform::debugLog("button: " + getName() + ": no picture " + path);
        return o;
    };
    normal_ = image(normalFile);
    over_ = image(overFile);
    if (over_) over_->setVisible(false);

    // Every button has its label, empty or not, so that a script can set one later.
    platform::TextOptions options;
    options.text = kinds::translated(v["text"], svc);
    options.fontSize = fontSize;
    if (auto name = fields::optString(font); name && name->rfind("native.", 0) != 0)
        options.font = svc.font(*name).value_or("");
    Json align = fields::member(v, "labelAlign");
    options.align =
        kinds::textAlign(align.is_null() ? fields::member(v, "align") : align, platform::TextAlign::Center);
    options.color = colourOr(fields::member(fields::member(v, "labelColor"), "default"), {1, 1, 1, 1});
    label_ = display.newText(group.get(), options);
    if (!label_ && !options.font.empty()) {
        // A registered font whose file cannot be opened: the label still shows, in the default font.
        platform::debugLog("button: " + getName() + ": font " + options.font + " cannot be opened");
        options.font.clear();
        label_ = display.newText(group.get(), options);
    }
    // An empty label takes no room (the engine draws it as a space).
    if (label_) label_->setVisible(!options.text.empty());
    // A label aligned to a side sits against that side of the button.
    if (label_ && w > 0 && options.align != platform::TextAlign::Center) {
        bool left = options.align == platform::TextAlign::Left;
        label_->setAnchor(left ? 0.f : 1.f, 0.5f);
        label_->setX(left ? -w / 2 : w / 2);
    }

    // What the finger hits: the normal image, else an area of the button's size, else the label.
    if (normal_) {
        hitArea_ = normal_;
    } else if (w > 0 && h > 0) {
        hitArea_ = display.newRect(group.get(), 0, 0, w, h);
        hitArea_->setVisible(false);
        hitArea_->setHitTestable(true);
    } else {
        hitArea_ = label_;
    }
    if (hitArea_) {
        std::weak_ptr<Element> weak = weak_from_this();
        hitArea_->addTouchListener([weak](const platform::TouchEvent& e) {
            auto self = std::static_pointer_cast<Button>(weak.lock());
            return self ? self->onButtonTouch(e) : false;
        });
    }
    setVisual(group);
}

void Button::showPressed(bool pressed) {
    if (normal_ && over_) normal_->setVisible(!pressed), over_->setVisible(pressed);
    const Json& colours = fields::member(visualRecord(), "labelColor");
    const Json& colour = fields::member(colours, pressed ? "over" : "default");
    if (label_ && colour.is_array()) label_->setColor(colourOr(colour, label_->options().color));
}

bool Button::onButtonTouch(const platform::TouchEvent& event) {
    auto keep = weak_from_this().lock();
    if (event.phase == "began") {
        beingHeld_ = true;
        heldFrames_ = 0;
        touchId_ = event.id;
        showPressed(true);
        setFocus(hitArea_, event.id);
    } else if (event.phase == "ended") {
        // Only the touch that began here presses: a finger dragged onto the button, or still down
        // after a long press brought in the scene it now lies on, has nothing to release.
        bool mine = touchId_ == event.id;
        beingHeld_ = false;
        heldFrames_ = 0;
        touchId_.reset();
        showPressed(false);
        setFocus(nullptr, event.id);
        if (mine) press();
    } else if (event.phase == "cancelled") {
        touchId_.reset();
        // A touch taken away is no hold: without this the held count would run on and long-press a
        // button nobody touches.
        beingHeld_ = false;
        heldFrames_ = 0;
        showPressed(false);
        setFocus(nullptr, event.id);
    }
    return true;
}

void Button::update(const platform::Event&) {
    if (!beingHeld_) return;
    if (++heldFrames_ > kLongPressFrames) {
        heldFrames_ = 0;
        beingHeld_ = false;
        longPress();
    }
}

std::optional<platform::Rect> Button::getBounds() const {
    auto bounds = Element::getBounds();
    // The area a touch hits is hidden, so the group's bounds leave it out.
    if (bounds && hitArea_ && hitArea_ != normal_ && hitArea_ != label_ && !hitArea_->removed())
        bounds = bounds->united(hitArea_->contentBounds());
    return bounds;
}

void Button::setLabel(const std::string& text) {
    if (!label_) return;
    label_->setText(text);
    label_->setVisible(!text.empty());
}

std::string Button::getLabel() const { return label_ ? label_->text() : ""; }

void Button::highlight() {
    if (!label_ || !fields::truthy(fields::member(visualRecord(), "textOnly"))) return;
    const Json& colours = fields::member(visualRecord(), "labelColor");
    label_->setColor(colourOr(fields::member(colours, "over"), label_->options().color));
}

void Button::unhighlight() {
    if (!label_ || !fields::truthy(fields::member(visualRecord(), "textOnly"))) return;
    const Json& colours = fields::member(visualRecord(), "labelColor");
    label_->setColor(colourOr(fields::member(colours, "default"), {1, 1, 1, 1}));
}

void Button::destroy() {
    beingHeld_ = false;
    touchId_.reset();
    normal_.reset(), over_.reset(), hitArea_.reset(), label_.reset();
    Element::destroy();
}

}  // namespace adventure
