#pragma once
// The parameters of a particle emitter, read from an effect file's JSON record with the usual
// particle-designer key names. Angles are in degrees and measured in the emitter's own
// coordinates, where y grows downwards: angle 90 and a positive `gravityy` point down.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/types.h"
#include "platform/graphics/renderer.h"

namespace platform {

struct EmitterParams {
    enum class Type { Gravity, Radial };
    Type type = Type::Gravity;  // emitterType 0 or 1
    double duration = -1;       // seconds of emission; -1: endless
    int maxParticles = 100;
    double lifespan = 1, lifespanVariance = 0;  // seconds
    double speed = 0, speedVariance = 0;        // content units a second
    double angle = 0, angleVariance = 0;
    Point gravity{0, 0};
    double radialAcceleration = 0, radialAccelVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelVariance = 0;
    Point sourceVariance{0, 0};
    Color startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color finishColor{1, 1, 1, 1}, finishColorVariance{0, 0, 0, 0};
    double startSize = 16, startSizeVariance = 0;
    double finishSize = 16, finishSizeVariance = 0;  // -1: each particle keeps its start size
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    // Radial emitters: particles circle the source from maxRadius in to minRadius.
    double maxRadius = 100, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    BlendMode blend = BlendMode::Normal;
    std::string textureFileName;

    static constexpr int kMostParticles = 20000;

    // Missing or non-numeric keys keep their defaults; nullopt when the record is not an object.
    // `problems` receives what was wrong but survivable, for the caller's debug line.
    static std::optional<EmitterParams> fromJson(const nlohmann::json& record,
                                                 std::string* problems = nullptr);
    // The nearest blend mode for a pair of GL blend factors.
    static BlendMode blendFor(int source, int destination);
};

}  // namespace platform
