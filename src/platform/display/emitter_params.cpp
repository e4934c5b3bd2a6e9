/*
 * Builds emitter parameters from a JSON record. The small readers overwrite a value only when the
 * key holds a number, so whatever a field held beforehand acts as its fallback. A table copies the
 * independent numbers first; colours, points, the blend mode and the particle limit follow,
 * because they are converted or take their fallback from a value read earlier. Survivable problems
 * are gathered into one text and do not stop the reading.
 */
#include "platform/display/emitter_params.h"

#include <utility>

namespace platform {

namespace {
// GL blend factors as effect files store them.
constexpr int kOne = 1, kOneMinusSrcColor = 0x0301, kSrcAlpha = 0x0302, kDstColor = 0x0306;

void read(const nlohmann::json& r, const char* key, double& out) {
    auto it = r.find(key);
    if (it != r.end() && it->is_number()) out = it->get<double>();
}

// Keys are the prefix plus a channel name, such as startColorRed. Each channel falls back on its
// own, so a record may give only some of them.
void readColor(const nlohmann::json& r, const std::string& prefix, Color& out) {
    double c[4] = {out.r, out.g, out.b, out.a};
    const char* names[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) read(r, (prefix + names[i]).c_str(), c[i]);
    out = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
           static_cast<float>(c[3])};
}

void readPoint(const nlohmann::json& r, const std::string& prefix, Point& out) {
    double x = out.x, y = out.y;
    read(r, (prefix + "x").c_str(), x);
    read(r, (prefix + "y").c_str(), y);
    out = {static_cast<float>(x), static_cast<float>(y)};
}

// The keys read as they are into a field of their own; the rest depend on one another or need
// converting.
constexpr std::pair<const char*, double EmitterParams::*> kNumbers[] = {
    {"duration", &EmitterParams::duration},
    {"particleLifespan", &EmitterParams::lifespan},
    {"particleLifespanVariance", &EmitterParams::lifespanVariance},
    {"speed", &EmitterParams::speed},
    {"speedVariance", &EmitterParams::speedVariance},
    {"angle", &EmitterParams::angle},
    {"angleVariance", &EmitterParams::angleVariance},
    {"radialAcceleration", &EmitterParams::radialAcceleration},
    {"radialAccelVariance", &EmitterParams::radialAccelVariance},
    {"tangentialAcceleration", &EmitterParams::tangentialAcceleration},
    {"tangentialAccelVariance", &EmitterParams::tangentialAccelVariance},
    {"startParticleSize", &EmitterParams::startSize},
    {"startParticleSizeVariance", &EmitterParams::startSizeVariance},
    {"finishParticleSizeVariance", &EmitterParams::finishSizeVariance},
    {"rotationStart", &EmitterParams::rotationStart},
    {"rotationStartVariance", &EmitterParams::rotationStartVariance},
    {"rotationEnd", &EmitterParams::rotationEnd},
    {"rotationEndVariance", &EmitterParams::rotationEndVariance},
    {"maxRadius", &EmitterParams::maxRadius},
    {"maxRadiusVariance", &EmitterParams::maxRadiusVariance},
    {"minRadius", &EmitterParams::minRadius},
    {"minRadiusVariance", &EmitterParams::minRadiusVariance},
    {"rotatePerSecond", &EmitterParams::rotatePerSecond},
    {"rotatePerSecondVariance", &EmitterParams::rotatePerSecondVariance},
};
}  // namespace

// The order of the tests decides: kDstColor with kOneMinusSrcColor is Multiply, although the
// destination alone would make it Screen. kDstColor with kOne matches none of them and ends up
// Normal.
BlendMode EmitterParams::blendFor(int source, int destination) {
    if (destination == kOne && (source == kSrcAlpha || source == kOne)) return BlendMode::Add;
    if (source == kDstColor && destination != kOne) return BlendMode::Multiply;
    if (destination == kOneMinusSrcColor) return BlendMode::Screen;
    return BlendMode::Normal;
}

std::optional<EmitterParams> EmitterParams::fromJson(const nlohmann::json& r, std::string* problems) {
    if (!r.is_object()) return std::nullopt;
    EmitterParams p;
    // Each entry pairs a key with a pointer to a member, so a plain number is added with one more
    // row in the table.
    for (auto [key, field] : kNumbers) read(r, key, p.*field);
    double type = 0, max = p.maxParticles;
    read(r, "emitterType", type);
    // Any type other than 1, including a missing one, is treated as Gravity.
    p.type = type == 1 ? Type::Radial : Type::Gravity;
    read(r, "maxParticles", max);
    readPoint(r, "gravity", p.gravity);
    readPoint(r, "sourcePositionVariance", p.sourceVariance);
    readColor(r, "startColor", p.startColor);
    readColor(r, "startColorVariance", p.startColorVariance);
    // Without a finish colour the particles keep their start colour, and likewise their size.
    p.finishColor = p.startColor;
    // Must come after the start colour has been read. As channels fall back singly, a record
    // giving only a finishColorAlpha of 0 fades out while keeping its start colour.
    readColor(r, "finishColor", p.finishColor);
    readColor(r, "finishColorVariance", p.finishColorVariance);
    p.finishSize = p.startSize;
    // A missing key and a value of -1 differ: the missing key finishes at the base start size,
    // while -1 makes emitOne() reuse the varied size of each particle.
    read(r, "finishParticleSize", p.finishSize);
    // This pair matches none of the special cases in blendFor(), so a record without blend factors
    // gets Normal.
    double src = kSrcAlpha, dst = 0x0303;
    read(r, "blendFuncSource", src);
    read(r, "blendFuncDestination", dst);
    p.blend = blendFor(static_cast<int>(src), static_cast<int>(dst));
    if (auto it = r.find("textureFileName"); it != r.end() && it->is_string())
        p.textureFileName = it->get<std::string>();

    std::string said;
    auto say = [&said](const std::string& what) { said += (said.empty() ? "" : "; ") + what; };
    // Written as a negation so that a value that is not a number also becomes 0, as negative ones
    // do.
    if (!(max >= 0)) max = 0;
    if (max > kMostParticles) say("maxParticles " + std::to_string(static_cast<long long>(max)) + " capped");
    // The limit is applied while the value is still a double, so a huge number cannot overflow the
    // int: 50000 is reported and becomes 20000. Fractions are cut off, 99.9 to 99.
    p.maxParticles = static_cast<int>(std::min<double>(max, kMostParticles));
    // The parameters are still returned; the emitter tests the lifespan itself and creates no
    // particles.
    if (!(p.lifespan > 0)) say("no particleLifespan, so nothing is emitted");
    // Overwrites the caller's text even when there is nothing to report, but leaves it untouched
    // when the record is no object.
    if (problems) *problems = said;
    return p;
}

}  // namespace platform
