#pragma once
// Physics on Box2D 2.4.
#include <memory>
#include <vector>

#include "platform/physics/physics.h"

class b2World;
class b2Body;

namespace platform {

class Box2dPhysics : public Physics {
  public:
    Box2dPhysics();
    ~Box2dPhysics() override;

    void start(bool preventSleeping) override;
    void stop() override;
    bool running() const override { return world_ != nullptr; }
    Point gravity() const override { return gravity_; }
    void setGravity(Point gravity) override;
    PhysicsDrawMode drawMode() const override { return drawMode_; }
    void setDrawMode(PhysicsDrawMode mode) override;
    using Physics::setDrawMode;
    bool addBody(const ObjectPtr& object, BodyType type, const nlohmann::json& options) override;
    using Physics::addBody;
    bool removeBody(const DisplayObject& object) override;
    bool hasBody(const DisplayObject& object) const override { return find(object) != nullptr; }
    size_t bodyCount() const override;
    std::optional<Point> linearVelocity(const DisplayObject& object) const override;
    bool setLinearVelocity(const DisplayObject& object, Point velocity) override;
    bool isAwake(const DisplayObject& object) const override;
    void step() override;
    void drawDebug(DrawContext& context) const override;

  private:
    struct Entry {
        const DisplayObject* key;  // identity only; never dereferenced without `object` locking
        Handle<> object;
        b2Body* body;
        BodyType type;
        float x, y, rotation;  // what the object was last given, to tell a script's move
    };
    Entry* find(const DisplayObject& object);
    const Entry* find(const DisplayObject& object) const;
    void destroyBody(size_t index);
    std::unique_ptr<b2World> world_;
    std::vector<Entry> bodies_;  // in the order they were added, so that every run steps alike
    Point gravity_ = kDefaultGravity;
    PhysicsDrawMode drawMode_ = PhysicsDrawMode::Normal;
};

}  // namespace platform
