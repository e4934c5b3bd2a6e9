/*
 * Simulates a pool of particles and draws them as textured quads. Each call of advance() works out
 * the time step, adds births while playing, then moves every particle and drops the dead ones;
 * draw() and contentBounds() only read the result. Stopping ends births but lets the live
 * particles move on, while pausing holds back both. Positions are kept in the emitter's own
 * coordinates and transformed only when drawn or measured.
 */
#include "platform/display/emitter.h"

#include <cmath>

#include "platform/display/draw_context.h"

namespace platform {

namespace {
constexpr float kDegrees = 3.14159265358979f / 180.f;
// A frame longer than this (a stall, a suspended window) is simulated as this long, so a
// returning emitter does not burst.
constexpr double kLongestStep = 0.1;
// In seconds: keeps rounding in the summed frame times from putting off a birth or the end of the
// duration by a frame.
constexpr double kSlack = 1e-9;

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

EmitterObject::EmitterObject(EmitterParams params, TexturePtr texture)
    : DisplayObject(ObjectKind::Emitter), params_(std::move(params)), texture_(std::move(texture)) {
    // The whole pool up front: a running emitter allocates nothing.
    particles_.reserve(static_cast<size_t>(params_.maxParticles));
    setBlendMode(params_.blend);
}

void EmitterObject::start() {
    if (state_ == State::Playing) return;
    if (state_ == State::Paused)
        hasTime_ = false;  // the time spent paused does not count
    else
        elapsed_ = 0, emitCounter_ = 0;
    // With hasTime_ cleared, the next advance() only notes the time and simulates nothing. A fresh
    // run after stop() also drops any leftover birth time.
    state_ = State::Playing;
}

void EmitterObject::stop() {
    // Stopping a paused emitter sets its frozen particles moving again, so the clock starts afresh
    // as it does in start().
    if (state_ == State::Paused) hasTime_ = false;
    state_ = State::Stopped;
}

void EmitterObject::pause() {
    // A stopped emitter ignores this, and its remaining particles go on to their end.
    if (state_ == State::Playing) state_ = State::Paused;
}

// The state must not be zero, since the shifts would then yield zero for ever; setSeed() replaces
// a zero seed for that reason.
float EmitterObject::random() {
    // xorshift64*: small, fast and the same on every platform, unlike the standard distributions.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    uint64_t r = rng_ * 2685821657736338717ULL;
    // The top 53 bits scaled to the range 0 to 2, less 1: zero bits give -1, and the middle value
    // gives 0.
    return static_cast<float>(static_cast<double>(r >> 11) * (2.0 / 9007199254740992.0) - 1.0);
}

// The order of the random draws is part of the result: adding, removing or reordering one changes
// every later particle for the same seed.
void EmitterObject::emitOne() {
    const EmitterParams& e = params_;
    // Spreads evenly to both sides: a base of 100 with variance 20 gives 80 to 120.
    auto vary = [this](double base, double variance) {
        return static_cast<float>(base + variance * static_cast<double>(random()));
    };
    Particle p{};
    p.life = std::max(0.f, vary(e.lifespan, e.lifespanVariance));
    float ox = vary(0, e.sourceVariance.x), oy = vary(0, e.sourceVariance.y);
    float sr = clamp01(vary(e.startColor.r, e.startColorVariance.r));
    float sg = clamp01(vary(e.startColor.g, e.startColorVariance.g));
    float sb = clamp01(vary(e.startColor.b, e.startColorVariance.b));
    float sa = clamp01(vary(e.startColor.a, e.startColorVariance.a));
    float fr = clamp01(vary(e.finishColor.r, e.finishColorVariance.r));
    float fg = clamp01(vary(e.finishColor.g, e.finishColorVariance.g));
    float fb = clamp01(vary(e.finishColor.b, e.finishColorVariance.b));
    float fa = clamp01(vary(e.finishColor.a, e.finishColorVariance.a));
    float startSize = std::max(0.f, vary(e.startSize, e.startSizeVariance));
    float finishSize =
        e.finishSize == -1 ? startSize : std::max(0.f, vary(e.finishSize, e.finishSizeVariance));
    float rot0 = vary(e.rotationStart, e.rotationStartVariance),
          rot1 = vary(e.rotationEnd, e.rotationEndVariance);
    float angle = vary(e.angle, e.angleVariance) * kDegrees;
    // A variance as large as the lifespan can leave no life at all. Such a particle is dropped
    // before the division, though its birth still counts against the emission time in advance().
    if (p.life <= 0) return;
    float inv = 1 / p.life;
    p.r = sr, p.g = sg, p.b = sb, p.a = sa;
    p.dr = (fr - sr) * inv, p.dg = (fg - sg) * inv, p.db = (fb - sb) * inv, p.da = (fa - sa) * inv;
    // Changes are stored per second of life: from size 16 to 4 over 2 seconds is -6 a second.
    p.size = startSize, p.sizeDelta = (finishSize - startSize) * inv;
    p.rotation = rot0, p.rotationDelta = (rot1 - rot0) * inv;
    p.ox = ox, p.oy = oy;
    if (e.type == EmitterParams::Type::Gravity) {
        float speed = vary(e.speed, e.speedVariance);
        p.vx = std::cos(angle) * speed, p.vy = std::sin(angle) * speed;
        p.radialAccel = vary(e.radialAcceleration, e.radialAccelVariance);
        p.tangentialAccel = vary(e.tangentialAcceleration, e.tangentialAccelVariance);
        p.x = ox, p.y = oy;
    } else {
        p.radius = vary(e.maxRadius, e.maxRadiusVariance);
        float endRadius = vary(e.minRadius, e.minRadiusVariance);
        // Negative when the particle moves inwards: from 100 to 0 in 4 seconds is -25 a second.
        p.radiusDelta = (endRadius - p.radius) * inv;
        p.angle = angle;
        p.degreesPerSecond = vary(e.rotatePerSecond, e.rotatePerSecondVariance) * kDegrees;
        p.x = ox + std::cos(angle) * p.radius, p.y = oy + std::sin(angle) * p.radius;
    }
    particles_.push_back(p);
}

void EmitterObject::step(float dt) {
    bool gravity = params_.type == EmitterParams::Type::Gravity;
    float gx = params_.gravity.x, gy = params_.gravity.y;
    // The index moves on only past survivors, because removal puts the last particle in the
    // current place and that one still has to be stepped.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 1e-6f) {
            p = particles_.back();  // order among particles does not matter; no shifting
            particles_.pop_back();
            continue;
        }
        if (gravity) {
            // Radial and tangential acceleration act about the emitter's origin.
            float rx = p.x, ry = p.y, len = std::sqrt(rx * rx + ry * ry);
            // A particle exactly at the origin has no outward direction; rx and ry stay zero and
            // only gravity pulls it.
            if (len > 0) rx /= len, ry /= len;
            float ax = rx * p.radialAccel - ry * p.tangentialAccel + gx;
            // The tangential direction is the radial one turned a quarter turn, (-ry, rx). For a
            // particle to the right of the origin, a positive value pushes towards larger y.
            float ay = ry * p.radialAccel + rx * p.tangentialAccel + gy;
            // Velocity is updated first and the new velocity moves the particle; swapping the two
            // lines would change the paths.
            p.vx += ax * dt, p.vy += ay * dt;
            p.x += p.vx * dt, p.y += p.vy * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.radiusDelta * dt;
            p.x = p.ox + std::cos(p.angle) * p.radius, p.y = p.oy + std::sin(p.angle) * p.radius;
        }
        // Channels may drift slightly outside 0 to 1 here; draw() clamps them.
        p.r += p.dr * dt, p.g += p.dg * dt, p.b += p.db * dt, p.a += p.da * dt;
        p.size = std::max(0.f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        ++i;
    }
}

void EmitterObject::advance(double nowMs) {
    if (removed()) return;
    if (!hasTime_) {
        hasTime_ = true, lastMs_ = nowMs;
        return;
    }
    double dt = std::min((nowMs - lastMs_) / 1000.0, kLongestStep);
    // Updated even while paused, and before the early return, so skipped time does not pile up.
    lastMs_ = nowMs;
    if (state_ == State::Paused || dt <= 0) return;
    bool had = !particles_.empty();
    if (state_ == State::Playing) {
        int most = params_.maxParticles;
        if (params_.lifespan > 0 && most > 0) {
            // Spreads the births over one lifespan, which holds the pool near its maximum. With
            // 100 particles living 1 second, one is due every 0.01 seconds; a 0.016 second frame
            // emits one and carries 0.006 over.
            double every = params_.lifespan / most;  // seconds between births
            // No time is saved up while the pool is full, or a backlog would burst out as soon as
            // places came free.
            if (particleCount() < most) emitCounter_ += dt;
            while (particleCount() < most && emitCounter_ + kSlack >= every) {
                emitOne();
                // Charged even when emitOne() added nothing, so the loop ends.
                emitCounter_ -= every;
            }
        }
        elapsed_ += dt;
        // Checked after the births, so the last frame of a run still emits. A negative duration
        // never ends.
        if (params_.duration >= 0 && elapsed_ + kSlack >= params_.duration) state_ = State::Stopped;
    }
    // Particles born in this call are moved by the whole step too.
    step(static_cast<float>(dt));
    // Looking at the count from before as well covers the frame in which the last particle dies
    // and must disappear.
    if (had || !particles_.empty()) touchRevision();
}

void EmitterObject::draw(DrawContext& ctx, const Transform& t, float alpha) const {
    // Without a texture the particles are still simulated but not shown.
    if (particles_.empty() || !texture_) return;
    ctx.use(texture_);
    auto byte = [](float f) { return static_cast<uint8_t>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); };
    for (const Particle& p : particles_) {
        float a = clamp01(p.a) * alpha;
        if (a <= 0 || p.size <= 0) continue;
        uint8_t r = byte(clamp01(p.r) * a), g = byte(clamp01(p.g) * a), b = byte(clamp01(p.b) * a),
                ab = byte(a);
        float h = p.size / 2, rad = p.rotation * kDegrees;
        // Half the size is already multiplied in, so corner() takes just -1 or 1 for each side. At
        // size 10 turned 90 degrees, c is 0 and s is 5, and corner (1,-1) lands at (+5,+5) from
        // the centre.
        float c = std::cos(rad) * h, s = std::sin(rad) * h;
        // Corners of the rotated square, then into the emitter's parent space.
        auto corner = [&](float dx, float dy, float u, float v) {
            Point q = t.apply({p.x + dx * c - dy * s, p.y + dx * s + dy * c});
            return Vertex{q.x, q.y, u, v, r, g, b, ab};
        };
        Vertex quad[4] = {corner(-1, -1, 0, 0), corner(1, -1, 1, 0), corner(1, 1, 1, 1), corner(-1, 1, 0, 1)};
        ctx.list.addQuad(quad);
    }
}

Rect EmitterObject::contentBounds() const {
    if (particles_.empty()) return {};
    // Starts from a particle rather than from zero, so the origin is not included unless particles
    // cover it.
    Rect local{particles_[0].x, particles_[0].y, particles_[0].x, particles_[0].y};
    for (const Particle& p : particles_) {
        float h = p.size * 0.7072f;  // half the diagonal: any rotation fits
        local.xMin = std::min(local.xMin, p.x - h), local.yMin = std::min(local.yMin, p.y - h);
        local.xMax = std::max(local.xMax, p.x + h), local.yMax = std::max(local.yMax, p.y + h);
    }
    Transform t = contentTransform();
    // All four corners are needed, because under a rotation any of them may become an extreme.
    Point c[4] = {t.apply({local.xMin, local.yMin}), t.apply({local.xMax, local.yMin}),
                  t.apply({local.xMax, local.yMax}), t.apply({local.xMin, local.yMax})};
    Rect out{c[0].x, c[0].y, c[0].x, c[0].y};
    for (auto& q : c) {
        out.xMin = std::min(out.xMin, q.x), out.yMin = std::min(out.yMin, q.y);
        out.xMax = std::max(out.xMax, q.x), out.yMax = std::max(out.yMax, q.y);
    }
    return out;
}

}  // namespace platform
