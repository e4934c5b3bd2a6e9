/*
 * Draws a slider and turns touches into values from 0 to 100. value_ is the state that counts:
 * setValue, step and onTouch change it and then call layout, which derives the thumb's position
 * and the fill's length from it. xFor and valueAt convert between value and local x, and must stay
 * inverse to each other or the thumb would drift from the finger.
 */
#include "platform/widgets/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/app/runtime.h"
#include "platform/widgets/style.h"

namespace platform::widgets {

std::shared_ptr<Slider> Slider::create(Runtime& rt, Group* parent, SliderOptions options) {
    auto s = std::make_shared<Slider>(rt, std::move(options));
    s->build();
    (parent ? parent : &rt.display().stage())->insert(s);
    return s;
}

Slider::Slider(Runtime& rt, SliderOptions options) : rt_(rt), options_(std::move(options)) {
    // Keeps the thumb's run, width minus height, from going negative.
    options_.width = std::max(options_.width, options_.height);
    value_ = std::clamp(options_.value, 0, 100);
}

void Slider::build() {
    float w = options_.width, h = options_.height;
    float bar = std::max(2.f, h / 5);
    track_ = std::make_shared<RoundedRectObject>(w - h, bar, bar / 2);
    track_->setFillColor(Style::track);
    fill_ = std::make_shared<RoundedRectObject>(0, bar, bar / 2);
    fill_->setFillColor(Style::accent);
    // Anchored at its left edge and placed at the start of the run, the fill grows to the right
    // when layout changes its width.
    fill_->setAnchor(0, 0.5f);
    fill_->setX(-(w - h) / 2);
    thumb_ = std::make_shared<CircleObject>(h / 2 - 1);
    thumb_->setFillColor(Style::panel);
    thumb_->setStroke(Style::panelEdge, 1);
    // The whole rectangle takes touches, not just the thin bar.
    auto hit = std::make_shared<RectObject>(w, h);
    hit->setFill(Paint::none());
    for (const ObjectPtr& o : {ObjectPtr(hit), ObjectPtr(track_), ObjectPtr(fill_), ObjectPtr(thumb_)})
        insert(o);
    hit->addTouchListener([this](const TouchEvent& e) { return onTouch(e); });
    layout();
}

// The run is centred on 0: at 200x20 it is 180 long, so value 25 sits at -90 + 45 = -45.
float Slider::xFor(int value) const {
    float run = options_.width - options_.height;
    return -run / 2 + run * static_cast<float>(value) / 100.f;
}

int Slider::valueAt(float localX) const {
    float run = options_.width - options_.height;
    // A slider as wide as it is high has no run; this avoids dividing by zero and keeps the value.
    if (run <= 0) return value_;
    float v = (localX + run / 2) / run * 100.f;
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 100.f)));
}

void Slider::layout() {
    float x = xFor(value_);
    thumb_->setX(x);
    fill_->setSize(x + (options_.width - options_.height) / 2, fill_->height());
    fill_->setVisible(value_ > 0);
}

void Slider::setValue(int value) {
    value_ = std::clamp(value, 0, 100);
    layout();
}

void Slider::step(int delta) {
    const int next = std::clamp(value_ + delta, 0, 100);
    if (next == value_) return;
    auto keep = shared_from_this();  // the listener may remove the slider
    // Set before the listener is called, so value() already answers the new number inside it.
    setValue(next);
    if (options_.listener) options_.listener({"ended", value_});
}

bool Slider::onTouch(const TouchEvent& e) {
    auto keep = shared_from_this();  // the listener may remove the slider
    Point l = contentToLocal(e.x, e.y);
    if (e.phase == "began") {
        rt_.input().setFocus(e.target.lock(), e.id);
        float thumbX = xFor(value_);
        // On the thumb it is picked up where it is held; elsewhere it jumps under the finger.
        grab_ = std::fabs(l.x - thumbX) <= options_.height / 2 ? l.x - thumbX : 0;
    }
    // Taking off the grab offset stops the thumb from jumping: held at -40 with its centre at -45,
    // grab_ is 5 and the value stays 25.
    value_ = valueAt(l.x - grab_);
    layout();
    // Listeners need to handle just one closing phase, since a cancelled touch is reported as
    // "ended" with the value reached.
    std::string phase = e.phase == "cancelled" ? "ended" : e.phase;
    if (options_.listener) options_.listener({phase, value_});
    return true;
}

}  // namespace platform::widgets
