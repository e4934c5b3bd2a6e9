/*
 * Builds a group that holds both pictures or shapes at once and shows one of them by visibility.
 * Touches reach it through the group's own listener, cursor events through cursor(), which does
 * its own hit test; both paths end in toggleAndPress. Each path remembers the id of the press that
 * began on the button, so the two cannot complete each other's press.
 */
#include "adventure/elements/toggleButton.h"

#include "adventure/elements/fieldReader.h"
#include "adventure/elements/services.h"
#include "platform/app/runtime.h"

namespace adventure {

using fields::Json;

ToggleButton::ToggleButton(Json record, const ElementContext& context)
    : Element(ElementType::ToggleButton, std::move(record), context) {}

std::shared_ptr<ToggleButton> ToggleButton::create(Json record, const ElementContext& context) {
    // The shared pointer must own the object before build runs, because weak_from_this yields
    // nothing inside a constructor.
    std::shared_ptr<ToggleButton> e(new ToggleButton(std::move(record), context));
    e->preInit();
    e->build();
    e->listenToCursor();
    // Both states are in the group by now; this hides the checked one so that the button starts
    // with a single face.
    e->uncheck();
    e->postInit();
    return e;
}

// Without a runtime there is no group and both state pointers stay null, which check and uncheck
// allow for.
void ToggleButton::build() {
    auto* rt = runtime();
    if (!rt) return;
    const Json& v = visualRecord();
    auto open = fields::optString(fields::member(v, "open"));
    auto closed = fields::optString(fields::member(v, "closed"));
    // The size lives at the top level of the record, beside the shape keys.
    if (open && closed && (!field("width").is_number() || !field("height").is_number())) {
        // The closed picture sets the size of both states: if it measures 120 by 60, an open
        // picture of 140 by 60 is also drawn at 120 by 60. One missing number is enough to replace
        // both. The measuring image is removed once read.
        if (auto measured = rt->display().newImage(nullptr, folder() + "/" + *closed, baseDir())) {
            setField("width", measured->width());
            setField("height", measured->height());
            measured->removeSelf();
        }
    }
    auto group = rt->display().newGroup(nullptr);
    group->name = getName();
    setVisual(group);
    checkedImage_ = makeState("open");
    uncheckedImage_ = makeState("closed");
    for (const auto& state : {checkedImage_, uncheckedImage_})
        if (state) group->insert(state);
    // The group is hit wherever its shown state is drawn.
    std::weak_ptr<Element> weak = weak_from_this();
    // The listener holds a weak pointer, so the group does not keep the element alive; a touch
    // that arrives after the element has gone is reported as unhandled.
    group->addTouchListener([weak](const platform::TouchEvent& e) {
        auto self = std::static_pointer_cast<ToggleButton>(weak.lock());
        return self ? self->onToggleTouch(e) : false;
    });
}

// A named picture wins, then a rectangle, then a circle. With width 80, height 40 and radius 10
// but no cornerRadius the result is a plain rectangle, as radius counts only when a side is
// missing. A picture that fails to load gives null, not a shape.
platform::ObjectPtr ToggleButton::makeState(const char* imageKey) {
    auto& display = runtime()->display();
    auto w = fields::optNumber(field("width"));
    auto h = fields::optNumber(field("height"));
    if (auto file = fields::optString(fields::member(visualRecord(), imageKey))) {
        std::string path = folder() + "/" + *file;
        platform::ObjectPtr o =
            w && h ? platform::ObjectPtr(display.newImageRect(nullptr, path, float(*w), float(*h), baseDir()))
                   : platform::ObjectPtr(display.newImage(nullptr, path, baseDir()));
        if (!o) platform::debugLog("toggleButton: " + getName() + ": no picture " + path);
        return o;
    }
    if (w && h) {
        if (auto corner = fields::optNumber(field("cornerRadius")))
            return display.newRoundedRect(nullptr, 0, 0, float(*w), float(*h), float(*corner));
        return display.newRect(nullptr, 0, 0, float(*w), float(*h));
    }
    if (auto radius = fields::optNumber(field("radius")))
        return display.newCircle(nullptr, 0, 0, float(*radius));
    return nullptr;
}

void ToggleButton::check() {
    checked_ = true;
    if (checkedImage_) checkedImage_->setVisible(true);
    if (uncheckedImage_) uncheckedImage_->setVisible(false);
}

void ToggleButton::uncheck() {
    checked_ = false;
    if (checkedImage_) checkedImage_->setVisible(false);
    if (uncheckedImage_) uncheckedImage_->setVisible(true);
}

// The state changes before the press, so whatever the press runs already reads the new isChecked.
void ToggleButton::toggleAndPress() {
    if (checked_)
        uncheck();
    else
        check();
    press();
}

bool ToggleButton::onToggleTouch(const platform::TouchEvent& event) {
    // Keeps the element alive until the return, even if the press drops its last other owner.
    auto keep = weak_from_this().lock();
    // Only the release of a touch that began on the button flips it, not one dragged onto it.
    if (event.phase == "began") {
        touchId_ = event.id;
    } else if (event.phase == "ended" || event.phase == "cancelled") {
        bool mine = touchId_ == event.id && event.phase == "ended";
        touchId_.reset();
        if (mine) toggleAndPress();
    }
    return true;
}

bool ToggleButton::cursor(const platform::Event& event) {
    auto keep = weak_from_this().lock();
    if (!sceneActive()) return true;
    if (fields::truthy(field("ignoredByTouch"))) return false;
    float x = float(fields::asNumber(fields::member(event.data, "x")));
    float y = float(fields::asNumber(fields::member(event.data, "y")));
    std::string phase = fields::asString(fields::member(event.data, "phase"));
    int id = static_cast<int>(fields::asNumber(fields::member(event.data, "id")));
    if (phase == "began") {
        if (containsPoint(x, y)) cursorId_ = id;
    } else if (phase == "ended" || phase == "cancelled") {
        // Worked out before the reset below, which would make the ids differ. A press with id 1
        // that began on the button but ends outside it clears the id and flips nothing.
        bool mine = cursorId_ == id && phase == "ended" && containsPoint(x, y);
        if (cursorId_ == id) cursorId_.reset();
        if (mine) toggleAndPress();
    }
    return true;
}

void ToggleButton::destroy() {
    checkedImage_.reset(), uncheckedImage_.reset();
    Element::destroy();
}

}  // namespace adventure
