#pragma once
// 2D rigid-body physics for display objects. A world is started once (or again after stop); bodies
// are added to display objects, and each frame the runtime advances the world by one fixed step of
// 1/60 s, so that a run on the virtual clock repeats to the frame. An object with a body follows
// it: x, y and rotation are written from the body after every step, and a script that moves the
// object itself (x, y or rotation changed since the last step) moves its body there. A body goes
// with its object: a removed object's body is taken out at the next step.
//
// Units are the content's: positions in content pixels of the object's parent group, gravity and
// accelerations in content pixels per second squared, velocities in pixels per second, rotation in
// degrees clockwise. The world itself works in metres of kPixelsPerMetre pixels.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/core/types.h"
#include "platform/display/object.h"

namespace platform {

struct DrawContext;

enum class BodyType { Static, Dynamic, Kinematic };
// Normal draws the scene alone; Hybrid draws body outlines over it; Debug draws the outlines
// and fills the bodies translucently, so that what collides stands out from what is only drawn.
enum class PhysicsDrawMode { Normal, Hybrid, Debug };

// "static", "dynamic", "kinematic"; nullopt for anything else.
std::optional<BodyType> bodyTypeFromName(const std::string& name);
// "normal", "hybrid", "debug"; nullopt for anything else.
std::optional<PhysicsDrawMode> drawModeFromName(const std::string& name);

class Physics {
  public:
    static constexpr float kPixelsPerMetre = 30;
    static constexpr float kStepSeconds = 1.f / 60;
    // 9.8 m/s² downwards.
    static constexpr Point kDefaultGravity{0, 9.8f * kPixelsPerMetre};

    virtual ~Physics() = default;

    // Makes the world; a running world is kept as it is (its sleeping rule changes). Without
    // preventSleeping, bodies at rest stop being simulated until something touches them.
    virtual void start(bool preventSleeping = false) = 0;
    // Takes every body out and ends the world; objects stay where they are.
    virtual void stop() = 0;
    virtual bool running() const = 0;

    // Kept across stop and start; settable before the world starts.
    virtual Point gravity() const = 0;
    virtual void setGravity(Point gravity) = 0;

    virtual PhysicsDrawMode drawMode() const = 0;
    virtual void setDrawMode(PhysicsDrawMode mode) = 0;
    // False, with a debug line, for an unknown name (the mode stays).
    bool setDrawMode(const std::string& name);

    // Options (all optional): density (kg/m², default 1), friction (0.3), bounce (restitution,
    // 0.2), radius (a circle of that many pixels about the middle of the object's rectangle;
    // without it the rectangle itself, scaled as the object is now), isSensor (a body that
    // collides with nothing). False, with a debug line, when the world is not running, the object
    // is gone, at no finite place or already has a body, its shape is empty, or the type is
    // unknown. The shape stays as made: a later change of size or scale leaves the body alone.
    virtual bool addBody(const ObjectPtr& object, BodyType type, const nlohmann::json& options) = 0;
    bool addBody(const ObjectPtr& object, const std::string& type, const nlohmann::json& options);
    virtual bool removeBody(const DisplayObject& object) = 0;
    virtual bool hasBody(const DisplayObject& object) const = 0;
    virtual size_t bodyCount() const = 0;  // of objects that still exist
    // Pixels per second; nullopt for an object without a body.
    virtual std::optional<Point> linearVelocity(const DisplayObject& object) const = 0;
    virtual bool setLinearVelocity(const DisplayObject& object, Point velocity) = 0;
    // Whether the body is being simulated (false once it has fallen asleep at rest).
    virtual bool isAwake(const DisplayObject& object) const = 0;

    // One fixed step, run by the frame loop; nothing while the world is not running.
    virtual void step() = 0;
    // Body outlines in content coordinates, in the Hybrid and Debug modes; nothing in Normal.
    virtual void drawDebug(DrawContext& context) const = 0;
};

}  // namespace platform
