/*
 * Implements the state shared by display objects: transforms up the parent chain, bounds, fill
 * effects, touch listeners, named properties and removal. Visible changes bump the shared
 * revision, which tells the frame loop to draw again. Removal is final: removeSelf() detaches
 * first, then markRemoved() sets the flag that dispatchTouch() and inTree() check and drops
 * listeners, mask and effect.
 */
#include "platform/display/object.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/display/group.h"

namespace platform {

// Defined here so that the header needs only the forward declaration of the JSON type.
struct DisplayObject::FillEffect {
    std::string name;
    nlohmann::json params = nlohmann::json::object();
};

DisplayObject::DisplayObject(ObjectKind kind) : kind_(kind) {}
// Must stay in this file: destroying effect_ needs the complete FillEffect.
DisplayObject::~DisplayObject() = default;

Transform DisplayObject::maskTransform() const {
    // The rightmost transform applies first: mask to object, then object to content.
    return contentTransform() * Transform::make(maskX_, maskY_, 0, maskXScale_, maskYScale_);
}

const std::string& DisplayObject::effect() const {
    static const std::string none;
    return effect_ ? effect_->name : none;
}

void DisplayObject::setEffect(const std::string& name) {
    if (name.empty()) return clearEffect();
    // Setting the current name again keeps its parameters. A different name replaces the record,
    // so references from effectParams() become invalid.
    if (effect_ && effect_->name == name) return;
    effect_ = std::make_unique<FillEffect>();  // a new effect starts from its defaults
    effect_->name = name;
    hasEffect_ = true;
    touchRevision();
}

nlohmann::json& DisplayObject::effectParams() {
    // The caller edits the record after this returns; the next frame is drawn with it.
    touchRevision();
    // A record made here has no name, so hasEffect_ stays false. Parameters belong after
    // setEffect(), which would replace this record.
    if (!effect_) effect_ = std::make_unique<FillEffect>();
    return effect_->params;
}

const nlohmann::json& DisplayObject::effectParams() const {
    static const nlohmann::json none = nlohmann::json::object();
    return effect_ ? effect_->params : none;
}

void DisplayObject::clearEffect() {
    if (effect_) effect_.reset(), hasEffect_ = false, touchRevision();
}

void DisplayObject::setVisible(bool v) { set(visible_, v); }

void DisplayObject::removeSelf() {
    if (removed_) return;
    // Needs the object to be owned by a shared pointer, since shared_from_this() throws otherwise.
    auto keep = shared_from_this();  // the parent may hold the last reference
    if (parent_) parent_->detach(this);
    markRemoved();
}

void DisplayObject::markRemoved() {
    // Only the first removal counts as a change.
    if (!removed_) touchRevision();
    removed_ = true;
    listeners_.clear();
    mask_.reset();  // the mask's image goes with the object
    effect_.reset();
    hasEffect_ = false;
}

bool DisplayObject::inTree() const {
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (o->removed_) return false;
    return true;
}

Transform DisplayObject::localTransform() const {
    return Transform::make(x_, y_, rotation_, xScale_, yScale_);
}

Transform DisplayObject::contentTransform() const {
    Transform t = localTransform();
    // Each parent goes on the left, so a point passes through the child first. A child at x 10 in
    // a parent at x 100 with xScale 2 has its origin at 100 + 2 * 10 = 120.
    for (const DisplayObject* p = parent_; p; p = p->parent_) t = p->localTransform() * t;
    return t;
}

Point DisplayObject::localToContent(float lx, float ly) const { return contentTransform().apply({lx, ly}); }

Point DisplayObject::contentToLocal(float cx, float cy) const {
    return contentTransform().inverse().apply({cx, cy});
}

Rect DisplayObject::localRect() const {
    float w = width(), h = height();
    // A 100x40 object with anchors 0.5 spans -50, -20 to 50, 20; with anchors 0 it spans 0, 0 to
    // 100, 40.
    return {-anchorX_ * w, -anchorY_ * h, (1 - anchorX_) * w, (1 - anchorY_) * h};
}

Rect DisplayObject::contentBounds() const {
    Rect r = localRect();
    Transform t = contentTransform();
    // All four corners are needed because rotation can make any of them the extreme: a 100x100
    // square turned 45 degrees has bounds about 141 wide.
    Point c[4] = {t.apply({r.xMin, r.yMin}), t.apply({r.xMax, r.yMin}), t.apply({r.xMax, r.yMax}),
                  t.apply({r.xMin, r.yMax})};
    Rect out{c[0].x, c[0].y, c[0].x, c[0].y};
    for (auto& p : c) {
        out.xMin = std::min(out.xMin, p.x), out.yMin = std::min(out.yMin, p.y);
        out.xMax = std::max(out.xMax, p.x), out.yMax = std::max(out.yMax, p.y);
    }
    return out;
}

bool DisplayObject::hitsLocal(float lx, float ly) const { return localRect().contains(lx, ly); }

uint64_t DisplayObject::addListener(const std::string& name, TouchListener fn) {
    // Ids start at 1 and are not reused within an object, so a stale id cannot remove a newer
    // listener.
    uint64_t id = nextListener_++;
    listeners_.push_back({id, name, std::make_shared<TouchListener>(std::move(fn))});
    return id;
}

void DisplayObject::removeListener(uint64_t id) {
    std::erase_if(listeners_, [id](const ListenerEntry& e) { return e.id == id; });
}

bool DisplayObject::hasListener(const std::string& name) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const ListenerEntry& e) { return e.name == name; });
}

bool DisplayObject::dispatchTouch(const TouchEvent& event) {
    if (removed_) return false;
    auto keep = shared_from_this();
    // A snapshot: listeners may add or remove listeners, or remove this object.
    std::vector<std::pair<uint64_t, std::shared_ptr<TouchListener>>> snapshot;
    for (auto& e : listeners_)
        if (e.name == event.name) snapshot.emplace_back(e.id, e.fn);
    // Runs in the order listeners were added and stops at the first that returns true. The shared
    // pointers keep a function alive even if it removes its own entry while running.
    for (auto& [id, fn] : snapshot) {
        // An earlier listener removed the object, so the touch counts as consumed.
        if (removed_) return true;
        // A listener removed earlier in this dispatch is skipped; one added during it waits for
        // the next event.
        bool still =
            std::any_of(listeners_.begin(), listeners_.end(), [id = id](auto& e) { return e.id == id; });
        if (still && (*fn)(event)) return true;
    }
    return false;
}

// An unknown name answers false and leaves out untouched.
bool DisplayObject::getProperty(const std::string& name, double& out) const {
    if (name == "x")
        out = x_;
    else if (name == "y")
        out = y_;
    else if (name == "alpha")
        out = alpha_;
    else if (name == "rotation")
        out = rotation_;
    else if (name == "xScale")
        out = xScale_;
    else if (name == "yScale")
        out = yScale_;
    else if (name == "width")
        out = width();
    else if (name == "height")
        out = height();
    else if (name == "maskX")
        out = maskX_;
    else if (name == "maskY")
        out = maskY_;
    else if (name == "maskXScale")
        out = maskXScale_;
    else if (name == "maskYScale")
        out = maskYScale_;
    else
        return false;
    return true;
}

// Goes through the setters, so alpha 1.5 is clamped to 1 and an unchanged value does not bump the
// revision. Width and height each pass the other's current value to setSize(), which does nothing
// unless a subclass overrides it. Unknown names are ignored.
void DisplayObject::setProperty(const std::string& name, double value) {
    float v = static_cast<float>(value);
    if (name == "x")
        setX(v);
    else if (name == "y")
        setY(v);
    else if (name == "alpha")
        setAlpha(v);
    else if (name == "rotation")
        setRotation(v);
    else if (name == "xScale")
        setXScale(v);
    else if (name == "yScale")
        setYScale(v);
    else if (name == "width")
        setSize(v, height());
    else if (name == "height")
        setSize(width(), v);
    else if (name == "maskX")
        setMaskX(v);
    else if (name == "maskY")
        setMaskY(v);
    else if (name == "maskXScale")
        setMaskXScale(v);
    else if (name == "maskYScale")
        setMaskYScale(v);
}

}  // namespace platform
