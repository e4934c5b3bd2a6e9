#pragma once
// The display tree's base object. Objects are owned by their parent group through shared pointers;
// everything else keeps a Handle, which tells whether the object still exists. A removed object
// is never drawn, hit or sent a touch again, even while a shared pointer to it is still held.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/transitions.h"
#include "platform/core/types.h"
#include "platform/display/mask.h"
#include "platform/graphics/renderer.h"

namespace platform {

class Group;
class DisplayObject;
struct DrawContext;

enum class ObjectKind { Group, Rect, RoundedRect, Circle, Line, Polygon, Image, Text, Sprite, Emitter };

struct TouchEvent {
    std::string name = "touch";  // "touch" or "tap"
    std::string phase;           // "began", "moved", "ended", "cancelled" (touch only)
    int id = 0;
    float x = 0, y = 0, xStart = 0, yStart = 0;  // content coordinates
    double time = 0;                             // ms on the engine clock
    int numTaps = 0;                             // tap only
    std::weak_ptr<DisplayObject> target;
};
using TouchListener = std::function<bool(const TouchEvent&)>;

// A fill: a solid colour or a linear gradient from `color` to `color2` along `direction`
// ("down", "up", "left", "right").
struct Paint {
    enum class Type { None, Solid, Gradient } type = Type::Solid;
    Color color{1, 1, 1, 1};
    Color color2{1, 1, 1, 1};
    std::string direction = "down";
    static Paint none() { return {Type::None}; }
    static Paint solid(Color c) { return {Type::Solid, c, c}; }
    static Paint gradient(Color from, Color to, std::string direction = "down") {
        return {Type::Gradient, from, to, std::move(direction)};
    }
};

class DisplayObject : public Tweenable, public std::enable_shared_from_this<DisplayObject> {
  public:
    explicit DisplayObject(ObjectKind kind);
    ~DisplayObject() override;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    ObjectKind kind() const { return kind_; }
    std::string name;  // free for the owner's use (debug dumps, lookups)

    float x() const { return x_; }
    float y() const { return y_; }
    float alpha() const { return alpha_; }
    float rotation() const { return rotation_; }
    float xScale() const { return xScale_; }
    float yScale() const { return yScale_; }
    float anchorX() const { return anchorX_; }
    float anchorY() const { return anchorY_; }
    bool isVisible() const { return visible_; }
    bool isHitTestable() const { return hitTestable_; }
    void setX(float v) { set(x_, v); }
    void setY(float v) { set(y_, v); }
    void setPosition(float x, float y) { set(x_, x), set(y_, y); }
    void setAlpha(float v) { set(alpha_, std::clamp(v, 0.f, 1.f)); }
    void setRotation(float v) { set(rotation_, v); }
    void setXScale(float v) { set(xScale_, v); }
    void setYScale(float v) { set(yScale_, v); }
    void setScale(float sx, float sy) { set(xScale_, sx), set(yScale_, sy); }
    void setAnchor(float ax, float ay) { set(anchorX_, ax), set(anchorY_, ay); }
    void setVisible(bool v);
    // An invisible object that is hit-testable still receives touches.
    void setHitTestable(bool v) { hitTestable_ = v; }
    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode m) { set(blend_, m); }

    // A mask limits where the object and its children show and can be touched; null clears it.
    // Its position and scale are relative to the object, so a group's children move beneath it.
    const MaskPtr& mask() const { return mask_; }
    void setMask(MaskPtr m) { set(mask_, std::move(m)); }
    float maskX() const { return maskX_; }
    float maskY() const { return maskY_; }
    float maskXScale() const { return maskXScale_; }
    float maskYScale() const { return maskYScale_; }
    void setMaskX(float v) { set(maskX_, v); }
    void setMaskY(float v) { set(maskY_, v); }
    void setMaskXScale(float v) { set(maskXScale_, v); }
    void setMaskYScale(float v) { set(maskYScale_, v); }
    // From the mask's local coordinates (its centre at 0,0) to content coordinates.
    Transform maskTransform() const;

    // A named shader effect on the object's fill ("" when none) and its parameters, a record the
    // caller may edit; an unknown name draws the object plainly.
    const std::string& effect() const;
    bool hasEffect() const { return hasEffect_; }
    void setEffect(const std::string& name);
    nlohmann::json& effectParams();
    const nlohmann::json& effectParams() const;
    void clearEffect();

    // Size of the object's own geometry (0 for groups); shapes and images can be resized.
    virtual float width() const { return 0; }
    virtual float height() const { return 0; }
    virtual void setSize(float, float) {}

    // Parent and tree.
    Group* parent() const { return parent_; }
    bool removed() const { return removed_; }
    // Detaches from the parent and marks this object and its subtree removed for good.
    void removeSelf();
    // True when this object is attached, not removed, and every ancestor up to a root is too.
    bool inTree() const;

    // Transforms: local (own geometry, before anchor offset) to parent, and to content coordinates.
    Transform localTransform() const;
    Transform contentTransform() const;
    Point localToContent(float lx, float ly) const;
    Point contentToLocal(float cx, float cy) const;
    // Axis-aligned bounds of what this object draws, in content coordinates.
    virtual Rect contentBounds() const;
    // The local rectangle of the object's own geometry, anchor applied.
    Rect localRect() const;

    // Input.
    uint64_t addTouchListener(TouchListener fn) { return addListener("touch", std::move(fn)); }
    uint64_t addTapListener(TouchListener fn) { return addListener("tap", std::move(fn)); }
    void removeListener(uint64_t id);
    bool hasListener(const std::string& name) const;
    // Calls this object's listeners of event.name; answers whether one consumed it.
    bool dispatchTouch(const TouchEvent& event);
    // Does the content point fall on this object's own geometry?
    virtual bool hitsLocal(float lx, float ly) const;

    // Tweenable: "x", "y", "alpha", "rotation", "xScale", "yScale", "width", "height", and the
    // mask's "maskX", "maskY", "maskXScale", "maskYScale".
    bool getProperty(const std::string& name, double& out) const override;
    void setProperty(const std::string& name, double value) override;
    bool tweenAlive() const override { return !removed_; }

    // Bumped by every visible change anywhere in the tree, so the frame loop can skip idle frames.
    static uint64_t revision() { return revision_; }
    static void touchRevision() { ++revision_; }

    // Emits this object's geometry (not its children) into the draw context.
    virtual void draw(DrawContext&, const Transform&, float) const {}

  protected:
    template <class T>
    void set(T& field, T value) {
        if (field != value) field = value, ++revision_;
    }
    friend class Group;
    virtual void markRemoved();

  private:
    uint64_t addListener(const std::string& name, TouchListener fn);
    ObjectKind kind_;
    float x_ = 0, y_ = 0, alpha_ = 1, rotation_ = 0, xScale_ = 1, yScale_ = 1;
    float anchorX_ = 0.5f, anchorY_ = 0.5f;
    bool visible_ = true, hitTestable_ = false, removed_ = false;
    BlendMode blend_ = BlendMode::Normal;
    MaskPtr mask_;
    float maskX_ = 0, maskY_ = 0, maskXScale_ = 1, maskYScale_ = 1;
    struct FillEffect;
    std::unique_ptr<FillEffect> effect_;
    bool hasEffect_ = false;  // a name is set: read on every object of every frame
    Group* parent_ = nullptr;
    struct ListenerEntry {
        uint64_t id;
        std::string name;
        std::shared_ptr<TouchListener> fn;
    };
    std::vector<ListenerEntry> listeners_;
    uint64_t nextListener_ = 1;
    static inline uint64_t revision_ = 1;
};

// A weak reference to a display object that answers whether the object still exists.
template <class T = DisplayObject>
class Handle {
  public:
    Handle() = default;
    Handle(const std::shared_ptr<T>& p) : p_(p) {}  // NOLINT: implicit on purpose
    std::shared_ptr<T> lock() const {
        auto s = p_.lock();
        return s && !s->removed() ? s : nullptr;
    }
    bool exists() const { return lock() != nullptr; }
    explicit operator bool() const { return exists(); }
    void reset() { p_.reset(); }

  private:
    std::weak_ptr<T> p_;
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace platform
