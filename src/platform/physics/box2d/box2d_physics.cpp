/*
 * Couples display objects to rigid bodies in a Box2D world, converting between pixels and degrees
 * on one side and metres and radians on the other. Each entry in bodies_ pairs an object with its
 * body and the place last agreed between them. A step drops bodies whose object is gone, carries
 * script moves into the world, advances it, then writes the new places back to the objects. The
 * world must be started before bodies can be added; stopping it frees every body, while gravity
 * and draw mode are kept for the next start.
 */
#include "platform/physics/box2d/box2d_physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "platform/core/files.h"
#include "platform/display/draw_context.h"
#include "platform/display/group.h"

namespace platform {

namespace {

constexpr float kPpm = Physics::kPixelsPerMetre;
// Box2D's recommended iteration counts: enough for stacks of a few bodies to settle.
constexpr int kVelocityIterations = 8, kPositionIterations = 3;

float toRadians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.f; }
float toDegrees(float radians) { return radians * 180.f / std::numbers::pi_v<float>; }
// Serves positions, velocities and gravity alike. It only scales, with no axis flipped, so a
// positive y means the same direction on both sides.
b2Vec2 toWorld(Point p) { return {p.x / kPpm, p.y / kPpm}; }

// A number option that must be finite and not negative; anything else keeps the default.
float option(const nlohmann::json& options, const char* key, float fallback) {
    auto it = options.find(key);
    if (it == options.end()) return fallback;
    if (it->is_number()) {
        double v = it->get<double>();
        if (std::isfinite(v) && v >= 0) return static_cast<float>(v);
    }
    debugLog(std::string("physics: option ") + key + " is not a number of 0 or more: " + it->dump());
    return fallback;
}

std::string describe(const DisplayObject& object) {
    return object.name.empty() ? std::string("an unnamed object") : "the object " + object.name;
}

// A position or angle that is not finite would poison the broad phase for every body.
bool finitePlace(const DisplayObject& object) {
    // Scales are checked too because addBody multiplies the shape's size by them.
    return std::isfinite(object.x()) && std::isfinite(object.y()) && std::isfinite(object.rotation()) &&
           std::isfinite(object.xScale()) && std::isfinite(object.yScale());
}

b2BodyType toBox2d(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
    }
    return b2_staticBody;
}

}  // namespace

Box2dPhysics::Box2dPhysics() = default;

Box2dPhysics::~Box2dPhysics() { stop(); }

// Starting again while running keeps the world and its bodies and changes only whether they may
// sleep.
void Box2dPhysics::start(bool preventSleeping) {
    if (!world_) world_ = std::make_unique<b2World>(toWorld(gravity_));
    world_->SetAllowSleeping(!preventSleeping);
}

void Box2dPhysics::stop() {
    // The entries hold plain pointers into the world, so they are dropped before it is freed.
    bodies_.clear();
    world_.reset();  // its bodies go with it
}

void Box2dPhysics::setGravity(Point gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
        debugLog("physics: gravity must be finite");
        return;
    }
    // Stored even when no world exists, so that the next start creates its world with it.
    gravity_ = gravity;
    if (!world_) return;
    world_->SetGravity(toWorld(gravity));
    // A body asleep at rest would not notice that its gravity changed.
    for (auto& entry : bodies_) entry.body->SetAwake(true);
}

void Box2dPhysics::setDrawMode(PhysicsDrawMode mode) {
    if (mode == drawMode_) return;
    drawMode_ = mode;
    DisplayObject::touchRevision();  // the outlines appear or go on the next frame
}

Box2dPhysics::Entry* Box2dPhysics::find(const DisplayObject& object) {
    // The address alone is not enough: a new object may be allocated where a removed one was,
    // while the old entry still waits for the next step. The exists() test rules that entry out.
    for (auto& entry : bodies_)
        if (entry.key == &object && entry.object.exists()) return &entry;
    return nullptr;
}

const Box2dPhysics::Entry* Box2dPhysics::find(const DisplayObject& object) const {
    // The cast lets both versions share one search, which changes nothing; the result is handed
    // out as const again.
    return const_cast<Box2dPhysics*>(this)->find(object);
}

// Every check that can refuse comes before CreateBody, so a false return leaves the world and
// bodies_ as they were. Null options silently mean the defaults; any other value that is not an
// object is logged and then treated the same way.
bool Box2dPhysics::addBody(const ObjectPtr& object, BodyType type, const nlohmann::json& options) {
    if (!world_) {
        debugLog("physics: a body was asked for while physics is not running");
        return false;
    }
    if (!object || object->removed()) {
        debugLog("physics: a body was asked for an object that is gone");
        return false;
    }
    if (!finitePlace(*object)) {
        debugLog("physics: " + describe(*object) + " is at no finite place");
        return false;
    }
    if (find(*object)) {
        debugLog("physics: " + describe(*object) + " already has a body");
        return false;
    }
    static const nlohmann::json none = nlohmann::json::object();
    const nlohmann::json& opts = options.is_object() ? options : none;
    if (!options.is_null() && !options.is_object())
        debugLog("physics: body options are not an object: " + options.dump());

    // The shape in metres about the body's origin, which is the object's anchor point.
    const float sx = std::abs(object->xScale()), sy = std::abs(object->yScale());
    const Rect r = object->localRect();
    // The midpoint of the local rectangle, scaled. An x range of 0 to 60 at scale 2 puts the
    // centre 60 pixels from the anchor, then divided by kPpm.
    const b2Vec2 centre{(r.xMin + r.xMax) / 2 * sx / kPpm, (r.yMin + r.yMax) / 2 * sy / kPpm};
    b2CircleShape circle;
    b2PolygonShape box;
    b2Shape* shape = nullptr;
    if (opts.contains("radius")) {
        // The radius is given in pixels and is not multiplied by the object's scale. An invalid
        // one becomes 0 and fails the test below, so the body is refused rather than made as a
        // box.
        float radius = option(opts, "radius", 0) / kPpm;
        if (radius > b2_linearSlop) {
            circle.m_radius = radius;
            circle.m_p = centre;
            shape = &circle;
        }
    } else {
        float hw = r.width() * sx / 2 / kPpm, hh = r.height() * sy / 2 / kPpm;
        // Sizes within Box2D's collision tolerance are refused, which also catches empty
        // rectangles and zero scales.
        if (hw > b2_linearSlop && hh > b2_linearSlop) {
            // SetAsBox takes half sizes: an object 100 pixels wide at scale 1 passes 50 / kPpm.
            box.SetAsBox(hw, hh, centre, 0);
            shape = &box;
        }
    }
    if (!shape) {
        debugLog("physics: " + describe(*object) + " has no size for a body");
        return false;
    }

    b2BodyDef def;
    def.type = toBox2d(type);
    def.position = toWorld({object->x(), object->y()});
    def.angle = toRadians(object->rotation());
    b2Body* body = world_->CreateBody(&def);
    b2FixtureDef fixture;
    fixture.shape = shape;
    fixture.density = option(opts, "density", 1);
    fixture.friction = option(opts, "friction", 0.3f);
    fixture.restitution = option(opts, "bounce", 0.2f);
    if (auto it = opts.find("isSensor"); it != opts.end()) {
        if (it->is_boolean())
            fixture.isSensor = it->get<bool>();
        else
            debugLog("physics: option isSensor is not true or false: " + it->dump());
    }
    // CreateFixture copies the shape, so the local circle or box may go out of scope afterwards.
    body->CreateFixture(&fixture);
    // Recording the object's present place keeps the first step from taking it for a script move.
    bodies_.push_back({object.get(), object, body, type, object->x(), object->y(), object->rotation()});
    return true;
}

// Erasing shifts the later entries down, so indexes above this one and pointers from find() no
// longer hold. That is why step() walks backwards while it removes.
void Box2dPhysics::destroyBody(size_t index) {
    if (world_) world_->DestroyBody(bodies_[index].body);
    bodies_.erase(bodies_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool Box2dPhysics::removeBody(const DisplayObject& object) {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        if (bodies_[i].key == &object && bodies_[i].object.exists()) {
            destroyBody(i);
            return true;
        }
    }
    return false;
}

// A removed object's body waits for the next step to be taken out, but no longer counts.
size_t Box2dPhysics::bodyCount() const {
    return static_cast<size_t>(
        std::count_if(bodies_.begin(), bodies_.end(), [](const Entry& e) { return e.object.exists(); }));
}

std::optional<Point> Box2dPhysics::linearVelocity(const DisplayObject& object) const {
    const Entry* entry = find(object);
    if (!entry) return std::nullopt;
    b2Vec2 v = entry->body->GetLinearVelocity();
    // Metres per second become pixels per second, the unit setLinearVelocity takes.
    return Point{v.x * kPpm, v.y * kPpm};
}

bool Box2dPhysics::setLinearVelocity(const DisplayObject& object, Point velocity) {
    Entry* entry = find(object);
    if (!entry || !std::isfinite(velocity.x) || !std::isfinite(velocity.y)) return false;
    entry->body->SetLinearVelocity(toWorld(velocity));
    return true;
}

bool Box2dPhysics::isAwake(const DisplayObject& object) const {
    const Entry* entry = find(object);
    return entry && entry->body->IsAwake();
}

void Box2dPhysics::step() {
    if (!world_) return;
    // Bodies of removed objects go first, so that nothing collides with what is no longer there.
    for (size_t i = bodies_.size(); i-- > 0;)
        if (!bodies_[i].object.exists()) destroyBody(i);
    // An object moved by a script since the last step takes its body along.
    for (auto& entry : bodies_) {
        // Not tested for null, because entries of removed objects were dropped just above.
        auto object = entry.object.lock();
        // Compared exactly with the place last recorded, so even the smallest script move counts.
        // A NaN equals nothing and therefore always gets past this test.
        if (object->x() == entry.x && object->y() == entry.y && object->rotation() == entry.rotation)
            continue;
        if (!finitePlace(*object)) continue;  // the body stays, and puts the object back
        // The body is placed directly, without travelling the distance, and keeps its velocity.
        entry.body->SetTransform(toWorld({object->x(), object->y()}), toRadians(object->rotation()));
        // SetTransform does not wake a body, and one left asleep at its new place would not start
        // to fall.
        entry.body->SetAwake(true);
        entry.x = object->x(), entry.y = object->y(), entry.rotation = object->rotation();
    }
    // Each call advances the same kStepSeconds however long the frame took, so the pace depends on
    // how often step() is called.
    world_->Step(kStepSeconds, kVelocityIterations, kPositionIterations);
    for (auto& entry : bodies_) {
        // The solver never moves a static body, so writing back would only add rounding from the
        // unit conversion.
        if (entry.type == BodyType::Static) continue;
        auto object = entry.object.lock();
        const b2Vec2& p = entry.body->GetPosition();
        // The record takes the very values given to the object below, so the next step can tell a
        // script's move from the simulation's own.
        entry.x = p.x * kPpm, entry.y = p.y * kPpm, entry.rotation = toDegrees(entry.body->GetAngle());
        object->setPosition(entry.x, entry.y);
        object->setRotation(entry.rotation);
    }
}

void Box2dPhysics::drawDebug(DrawContext& context) const {
    if (drawMode_ == PhysicsDrawMode::Normal) return;
    // Debug mode fills the shapes as well; any other mode that gets this far draws outlines only.
    const bool fill = drawMode_ == PhysicsDrawMode::Debug;
    for (const auto& entry : bodies_) {
        auto object = entry.object.lock();
        // Drawing may happen between an object's removal and the next step, when its entry is
        // still listed.
        if (!object) continue;
        // Body coordinates are those of the object's parent group.
        Transform parent;
        if (object->parent()) parent = object->parent()->contentTransform();
        const b2Body& body = *entry.body;
        const b2Vec2& p = body.GetPosition();
        // Scale is 1 because addBody already worked the object's scale into the shape; applying it
        // here would count it twice.
        Transform t = parent * Transform::make(p.x * kPpm, p.y * kPpm, toDegrees(body.GetAngle()), 1, 1);
        // Sleep is tested last, so grey marks only dynamic bodies at rest; static and kinematic
        // ones keep their colour.
        Color colour = entry.type == BodyType::Static      ? Color{0.5f, 0.9f, 0.5f, 1}
                       : entry.type == BodyType::Kinematic ? Color{0.5f, 0.5f, 0.9f, 1}
                       : !body.IsAwake()                   ? Color{0.6f, 0.6f, 0.6f, 1}
                                                           : Color{0.9f, 0.7f, 0.7f, 1};
        for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            std::vector<Point> outline;
            std::optional<std::pair<Point, Point>> spoke;  // shows how a circle has turned
            if (f->GetType() == b2Shape::e_circle) {
                const auto* c = static_cast<const b2CircleShape*>(f->GetShape());
                const float radius = c->m_radius * kPpm, cx = c->m_p.x * kPpm, cy = c->m_p.y * kPpm;
                constexpr int kSegments = 24;
                for (int i = 0; i < kSegments; ++i) {
                    // 24 points lie 15 degrees apart; i = 6 gives 90 degrees, the point (cx, cy +
                    // radius).
                    float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
                    outline.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
                }
                spoke = std::pair{Point{cx, cy}, Point{cx + radius, cy}};
            } else if (f->GetType() == b2Shape::e_polygon) {
                const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
                for (int i = 0; i < poly->m_count; ++i)
                    outline.push_back({poly->m_vertices[i].x * kPpm, poly->m_vertices[i].y * kPpm});
            }
            // Sensors are drawn at half strength, so their fill comes to 0.35 * 0.5 = 0.175.
            const float alpha = f->IsSensor() ? 0.5f : 1.f;
            if (fill) addTriangleFan(context, t, outline, colour, 0.35f * alpha);
            addOutlineStroke(context, t, outline, 2, colour, alpha);
            if (spoke) addStroke(context, t, {spoke->first, spoke->second}, false, 2, colour, alpha);
        }
    }
}

}  // namespace platform
