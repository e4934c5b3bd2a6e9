/*
 * Lays real sliders, switches and radio buttons over the layout's placeholder elements and finds
 * them again by name. Each add function looks up the placeholder "<setting>Slider" or
 * "<setting>Switch", builds the widget, and lets `place` name it after the bare setting and move
 * it into the placeholder's group. `findControlObject` relies on that name. Values pass through
 * callbacks supplied by the caller; nothing is stored here.
 */
#include "adventure/scenes/frontend/common/widgets.h"

#include <cmath>

#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "platform/app/runtime.h"

namespace adventure::frontend {

using platform::widgets::Slider;
using platform::widgets::SliderOptions;
using platform::widgets::Switch;
using platform::widgets::SwitchOptions;
using platform::widgets::SwitchStyle;

namespace {

// The placeholder's display object, when the layout has one with a picture on screen.
platform::ObjectPtr placeholder(Scene& scene, const std::string& name) {
    auto element = scene.getElement(name);
    return element ? element->getVisual() : nullptr;
}

// Lays the control over the placeholder: same place and scales, just above it in its group (the
// control is made on the stage and moves there).
void place(Scene& scene, const platform::ObjectPtr& control, const platform::ObjectPtr& over,
           const std::string& setting) {
    control->name = setting;
    control->setPosition(over->x(), over->y());
    control->setScale(over->xScale(), over->yScale());
    // A placeholder outside any group falls back to the scene's own group; with neither, the
    // control stays where it was made.
    platform::Group* parent = over->parent();
    if (!parent) parent = scene.getVisual().get();
    if (!parent) return;
    // A placeholder at index 3 puts the control at 4, directly above it and below whatever came
    // next. One not found in the group puts the control at the end.
    int at = parent->indexOf(over.get());
    if (at < 0)
        parent->insert(control);
    else
        parent->insert(static_cast<size_t>(at) + 1, control);
}

platform::Runtime* runtimeOf(Scene& scene) { return scene.services().runtime(); }

int percent(double stored) {
    // Must precede the clamp, which would let NaN through to the rounding. Otherwise 0.256 becomes
    // 26, and 1.7 is cut to 100.
    if (!std::isfinite(stored)) return 0;
    return static_cast<int>(std::lround(std::clamp(stored, 0.0, 1.0) * 100));
}

}  // namespace

// Returns null, with nothing added, when the placeholder or the runtime is missing, so callers
// must check the result.
std::shared_ptr<Slider> addSlider(Scene& scene, const std::string& setting, double stored,
                                  std::function<void(double)> store) {
    auto over = placeholder(scene, setting + "Slider");
    auto* rt = runtimeOf(scene);
    if (!over || !rt) return nullptr;
    SliderOptions options;
    // A placeholder without a size leaves the slider's default measures in force.
    if (over->width() > 0) options.width = over->width();
    if (over->height() > 0) options.height = over->height();
    options.value = percent(stored);
    options.listener = [store = std::move(store)](const platform::widgets::SliderEvent& e) {
        // The widget works in whole percent and the store in fractions: 35 is passed on as 0.35.
        if (store) store(e.value / 100.0);
    };
    auto slider = Slider::create(*rt, nullptr, std::move(options));
    place(scene, slider, over, setting);
    return slider;
}

std::shared_ptr<Switch> addSwitch(Scene& scene, const std::string& setting, bool on,
                                  std::function<bool()> flip) {
    auto over = placeholder(scene, setting + "Switch");
    auto* rt = runtimeOf(scene);
    if (!over || !rt) return nullptr;
    SwitchOptions options;
    options.style = SwitchStyle::OnOff;
    options.id = setting;
    options.on = on;
    auto control = Switch::create(*rt, nullptr, std::move(options));
    std::weak_ptr<Switch> weak = control;
    // Set after creation because the listener needs a handle to the control. The handle is weak,
    // since a control owning a listener that owns the control would never be freed.
    control->setListener([weak, flip = std::move(flip)](const platform::widgets::SwitchEvent&) {
        if (!flip) return;
        // The switch shows what `flip` reports, not what was tapped, so a change that did not take
        // puts it back.
        bool stored = flip();
        if (auto s = weak.lock()) s->setState(stored);
    });
    place(scene, control, over, setting);
    return control;
}

std::shared_ptr<Switch> addRadio(Scene& scene, const std::string& setting, const std::string& group, bool on,
                                 std::function<void()> choose) {
    auto over = placeholder(scene, setting + "Switch");
    auto* rt = runtimeOf(scene);
    if (!over || !rt) return nullptr;
    SwitchOptions options;
    options.style = SwitchStyle::Radio;
    options.id = setting;
    options.group = group;
    options.on = on;
    options.listener = [choose = std::move(choose)](const platform::widgets::SwitchEvent& e) {
        // Only the radio being turned on reports; one going off because another was chosen stays
        // silent.
        if (e.on && choose) choose();
    };
    auto control = Switch::create(*rt, nullptr, std::move(options));
    place(scene, control, over, setting);
    // A radio that starts on must not leave a stale one of its group on beside it.
    if (on) control->setState(true);
    return control;
}

namespace {
platform::ObjectPtr findIn(const platform::Group& group, const std::string& name) {
    for (size_t i = 0; i < group.numChildren(); ++i) {
        const auto& child = group.child(i);
        if (!child) continue;
        // The name alone is not enough, as other objects may share it. One of another type is
        // passed over, though its children are still searched if it is a group.
        if (child->name == name &&
            (std::dynamic_pointer_cast<Slider>(child) || std::dynamic_pointer_cast<Switch>(child)))
            return child;
        // Goes into a subgroup before the next sibling, so the first match in that order wins.
        if (auto sub = std::dynamic_pointer_cast<platform::Group>(child))
            if (auto found = findIn(*sub, name)) return found;
    }
    return nullptr;
}
}  // namespace

std::shared_ptr<platform::DisplayObject> findControlObject(Scene& scene, const std::string& setting) {
    auto root = scene.getVisual();
    return root ? findIn(*root, setting) : nullptr;
}

}  // namespace adventure::frontend
