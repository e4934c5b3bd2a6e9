/*
 * Turns the names that callers give for body types and draw modes into enum values and passes them
 * to the enum overloads, which a derived class implements. An unknown name ends here with a debug
 * line and false, before any physics state is touched.
 */
#include "platform/physics/physics.h"

#include "platform/core/files.h"

namespace platform {

// Matching is exact and case-sensitive, so "Static" gives nullopt.
std::optional<BodyType> bodyTypeFromName(const std::string& name) {
    if (name == "static") return BodyType::Static;
    if (name == "dynamic") return BodyType::Dynamic;
    if (name == "kinematic") return BodyType::Kinematic;
    return std::nullopt;
}

std::optional<PhysicsDrawMode> drawModeFromName(const std::string& name) {
    if (name == "normal") return PhysicsDrawMode::Normal;
    if (name == "hybrid") return PhysicsDrawMode::Hybrid;
    if (name == "debug") return PhysicsDrawMode::Debug;
    return std::nullopt;
}

bool Physics::setDrawMode(const std::string& name) {
    auto mode = drawModeFromName(name);
    if (!mode) {
        debugLog("physics: unknown draw mode '" + name + "'");
        return false;
    }
    setDrawMode(*mode);
    return true;
}

bool Physics::addBody(const ObjectPtr& object, const std::string& type, const nlohmann::json& options) {
    auto kind = bodyTypeFromName(type);
    if (!kind) {
        debugLog("physics: unknown body type '" + type + "'");
        return false;
    }
    return addBody(object, *kind, options);
}

}  // namespace platform
