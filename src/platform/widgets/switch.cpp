/*
 * Draws a switch as a face, a mark and an unpainted rectangle that takes the touches, and keeps
 * its state in on_. create builds these objects before it inserts the group, and show turns on_
 * into colours, the knob's place and the mark's visibility. A tap or press() goes through onTap,
 * which calls setState and then the listener, so a direct setState stays silent. Turning a radio
 * on first searches the tree for the others of its group, which works only once the switch has a
 * parent.
 */
#include "platform/widgets/switch.h"

#include <algorithm>

#include "platform/app/runtime.h"
#include "platform/widgets/style.h"

namespace platform::widgets {

std::shared_ptr<Switch> Switch::create(Runtime& rt, Group* parent, SwitchOptions options) {
    auto s = std::make_shared<Switch>(std::move(options));
    s->build();
    (parent ? parent : &rt.display().stage())->insert(s);
    // Inserting an "on" radio is turning it on among the ones already there.
    if (s->on_) s->setState(true);
    return s;
}

// on_ reads options_ and not the parameter, which has been moved from; this relies on options_
// being declared first.
Switch::Switch(SwitchOptions options) : options_(std::move(options)), on_(options_.on) {
    bool toggle = options_.style == SwitchStyle::OnOff;
    // A zero or negative size takes the style's own. A toggle asked to be 30 by 28 ends up 44.8
    // wide, by the last line here.
    if (options_.width <= 0) options_.width = toggle ? 48 : 20;
    if (options_.height <= 0) options_.height = toggle ? 28 : 20;
    // A toggle squeezed into a square would leave its knob nowhere to go.
    if (toggle) options_.width = std::max(options_.width, options_.height * 1.6f);
}

void Switch::build() {
    float w = options_.width, h = options_.height;
    switch (options_.style) {
        case SwitchStyle::OnOff:
            face_ = std::make_shared<RoundedRectObject>(w, h, h / 2 - 0.5f);  // a full half makes a cusp
            mark_ = std::make_shared<CircleObject>(h / 2 - 2);
            break;
        case SwitchStyle::Radio: {
            float r = std::min(w, h) / 2;
            face_ = std::make_shared<CircleObject>(r - 1);
            mark_ = std::make_shared<CircleObject>(r * 0.5f);
            break;
        }
        case SwitchStyle::Checkbox: {
            // The tick's points are fractions of the side, so it grows with the box: at s = 20 it
            // spans x from -6.4 to 6.8.
            float s = std::min(w, h);
            face_ = std::make_shared<RoundedRectObject>(s - 2, s - 2, s / 5);
            // A tick as a filled outline, so it needs no line object.
            mark_ = std::make_shared<PolygonObject>(std::vector<Point>{{-0.32f * s, 0},
                                                                       {-0.18f * s, -0.14f * s},
                                                                       {-0.06f * s, -0.02f * s},
                                                                       {0.22f * s, -0.3f * s},
                                                                       {0.34f * s, -0.16f * s},
                                                                       {-0.06f * s, 0.24f * s}});
            break;
        }
    }
    face_->setStroke(Style::panelEdge, 1);
    auto hit = std::make_shared<RectObject>(w, h);
    hit->setFill(Paint::none());
    insert(face_);
    insert(mark_);
    insert(hit);
    // The bare this holds no reference, so the switch does not keep itself alive through its own
    // child.
    hit->addTapListener([this](const TouchEvent&) { return onTap(); });
    // A press is claimed too, so that what lies below does not take it as its own.
    hit->addTouchListener([](const TouchEvent&) { return true; });
    show();
}

void Switch::show() {
    switch (options_.style) {
        case SwitchStyle::OnOff:
            face_->setFillColor(on_ ? Style::accent : Style::track);
            mark_->setFillColor(Style::panel);
            // A 48 by 28 toggle puts its knob at 10 when on and at -10 when off.
            mark_->setX(on_ ? options_.width / 2 - options_.height / 2
                            : -options_.width / 2 + options_.height / 2);
            break;
        case SwitchStyle::Radio:
            face_->setFillColor(Style::panel);
            face_->setStroke(on_ ? Style::accent : Style::panelEdge, on_ ? 2.f : 1.f);
            mark_->setFillColor(Style::accent);
            mark_->setVisible(on_);
            break;
        case SwitchStyle::Checkbox:
            face_->setFillColor(on_ ? Style::accent : Style::panel);
            mark_->setFillColor(Style::panel);
            mark_->setVisible(on_);
            break;
    }
}

// The others go off before the test for no change, so a radio that starts on still clears its
// group when create calls this.
void Switch::setState(bool on) {
    if (on && options_.style == SwitchStyle::Radio) turnOffOthers();
    if (on_ == on) return;
    on_ = on;
    show();
}

namespace {
// Walks nested groups depth first. Removed objects are passed over with all they hold, and the
// kind test is what makes the cast to Group valid.
void eachSwitch(const Group& g, const std::function<void(Switch&)>& fn) {
    for (auto& c : g.children()) {
        if (c->kind() != ObjectKind::Group || c->removed()) continue;
        if (auto* s = dynamic_cast<Switch*>(c.get()))
            fn(*s);
        else
            eachSwitch(static_cast<const Group&>(*c), fn);
    }
}
}  // namespace

// The others are changed through on_ and show, not setState, so their listeners hear nothing.
void Switch::turnOffOthers() {
    auto off = [this](Switch& s) {
        if (&s != this && s.options_.style == SwitchStyle::Radio && s.options_.group == options_.group &&
            s.on_)
            s.on_ = false, s.show();
    };
    if (!parent()) return;
    if (options_.group.empty()) {
        for (auto& c : parent()->children())
            if (auto* s = dynamic_cast<Switch*>(c.get()); s && !s->removed()) off(*s);
        return;
    }
    // A named group spans the whole tree, so the search starts at the topmost ancestor.
    const Group* root = parent();
    while (root->parent()) root = root->parent();
    eachSwitch(*root, off);
}

bool Switch::onTap() {
    auto keep = shared_from_this();  // the listener may remove the switch
    bool next = options_.style == SwitchStyle::Radio ? true : !on_;
    if (next == on_) return true;  // a radio that is on stays on, and nothing changed
    setState(next);
    if (options_.listener) options_.listener({options_.id, on_, std::static_pointer_cast<Switch>(keep)});
    return true;
}

}  // namespace platform::widgets
