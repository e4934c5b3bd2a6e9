#include "platform/display/emitter_params.h"

namespace platform {

namespace {
// GL blend factors as effect files store them.
constexpr int kOne = 1, kOneMinusSrcColor = 0x0301, kSrcAlpha = 0x0302, kDstColor = 0x0306;

void read(const nlohmann::json& r, const char* key, double& out) {
    auto it = r.find(key);
    if (it != r.end() && it->is_number()) out = it->get<double>();
}

void readColor(const nlohmann::json& r, const std::string& prefix, Color& out) {
    double c[4] = {out.r, out.g, out.b, out.a};
    const char* names[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) read(r, (prefix + names[i]).c_str(), c[i]);
    out = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
           static_cast<float>(c[3])};
}
}  // namespace

BlendMode EmitterParams::blendFor(int source, int destination) {
    if (destination == kOne && (source == kSrcAlpha || source == kOne)) return BlendMode::Add;
    if (source == kDstColor && destination != kOne) return BlendMode::Multiply;
    if (destination == kOneMinusSrcColor) return BlendMode::Screen;
    return BlendMode::Normal;
}

std::optional<EmitterParams> EmitterParams::fromJson(const nlohmann::json& r, std::string* problems) {
    if (!r.is_object()) return std::nullopt;
    EmitterParams p;
    double type = 0, max = p.maxParticles, gx = 0, gy = 0, vx = 0, vy = 0;
    read(r, "emitterType", type);
    p.type = type == 1 ? Type::Radial : Type::Gravity;
    read(r, "duration", p.duration);
    read(r, "maxParticles", max);
    read(r, "particleLifespan", p.lifespan);
    read(r, "particleLifespanVariance", p.lifespanVariance);
    read(r, "speed", p.speed);
    read(r, "speedVariance", p.speedVariance);
    read(r, "angle", p.angle);
    read(r, "angleVariance", p.angleVariance);
    read(r, "gravityx", gx);
    read(r, "gravityy", gy);
    p.gravity = {static_cast<float>(gx), static_cast<float>(gy)};
    read(r, "radialAcceleration", p.radialAcceleration);
    read(r, "radialAccelVariance", p.radialAccelVariance);
    read(r, "tangentialAcceleration", p.tangentialAcceleration);
    read(r, "tangentialAccelVariance", p.tangentialAccelVariance);
    read(r, "sourcePositionVariancex", vx);
    read(r, "sourcePositionVariancey", vy);
    p.sourceVariance = {static_cast<float>(vx), static_cast<float>(vy)};
    readColor(r, "startColor", p.startColor);
    readColor(r, "startColorVariance", p.startColorVariance);
    // Without a finish colour the particles keep their start colour.
    p.finishColor = p.startColor;
    readColor(r, "finishColor", p.finishColor);
    readColor(r, "finishColorVariance", p.finishColorVariance);
    read(r, "startParticleSize", p.startSize);
    read(r, "startParticleSizeVariance", p.startSizeVariance);
    p.finishSize = p.startSize;
    read(r, "finishParticleSize", p.finishSize);
    read(r, "finishParticleSizeVariance", p.finishSizeVariance);
    read(r, "rotationStart", p.rotationStart);
    read(r, "rotationStartVariance", p.rotationStartVariance);
    read(r, "rotationEnd", p.rotationEnd);
    read(r, "rotationEndVariance", p.rotationEndVariance);
    read(r, "maxRadius", p.maxRadius);
    read(r, "maxRadiusVariance", p.maxRadiusVariance);
    read(r, "minRadius", p.minRadius);
    read(r, "minRadiusVariance", p.minRadiusVariance);
    read(r, "rotatePerSecond", p.rotatePerSecond);
    read(r, "rotatePerSecondVariance", p.rotatePerSecondVariance);
    double src = kSrcAlpha, dst = 0x0303;
    read(r, "blendFuncSource", src);
    read(r, "blendFuncDestination", dst);
    p.blend = blendFor(static_cast<int>(src), static_cast<int>(dst));
    if (auto it = r.find("textureFileName"); it != r.end() && it->is_string())
        p.textureFileName = it->get<std::string>();

    std::string said;
    auto say = [&said](const std::string& what) { said += (said.empty() ? "" : "; ") + what; };
    if (!(max >= 0)) max = 0;
    if (max > kMostParticles) say("maxParticles " + std::to_string(static_cast<long long>(max)) + " capped");
    p.maxParticles = static_cast<int>(std::min<double>(max, kMostParticles));
    if (!(p.lifespan > 0)) say("no particleLifespan, so nothing is emitted");
    if (problems) *problems = said;
    return p;
}

}  // namespace platform
