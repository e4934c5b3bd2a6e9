#pragma once
// A particle emitter: particles are born at the emitter's origin (give or take the source
// variance) and live in its coordinate space, so moving, turning or scaling the emitter carries
// them along. All of an emitter's particles draw as one batch of quads of its one texture.
// It runs from the frame after it is made; its randomness comes from its own seeded generator,
// so the same seed gives the same particles on the virtual clock.
#include <cstdint>
#include <vector>

#include "platform/display/animated.h"
#include "platform/display/emitter_params.h"
#include "platform/display/object.h"
#include "platform/graphics/texture.h"

namespace platform {

class EmitterObject : public DisplayObject, public Animated {
  public:
    enum class State { Playing, Stopped, Paused };
    static constexpr uint64_t kDefaultSeed = 0x5eed5eedULL;

    EmitterObject(EmitterParams params, TexturePtr texture);

    // Emits again: after stop() or the end of its duration a new run (the duration counts anew);
    // after pause() it goes on where it was.
    void start();
    // Emits no more; the live particles run their course.
    void stop();
    // Freezes emission and every particle.
    void pause();
    State state() const { return state_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const EmitterParams& params() const { return params_; }
    // Restarts the emitter's random sequence.
    void setSeed(uint64_t seed) { rng_ = seed ? seed : kDefaultSeed; }

    void advance(double nowMs) override;
    void draw(DrawContext&, const Transform&, float alpha) const override;
    // What the live particles cover (empty when there are none).
    Rect contentBounds() const override;
    bool hitsLocal(float, float) const override { return false; }

  private:
    struct Particle {
        float x, y, vx, vy;  // gravity emitters
        float radialAccel, tangentialAccel;
        float ox, oy;                                        // where it was born
        float angle, degreesPerSecond, radius, radiusDelta;  // radial emitters (radians)
        float r, g, b, a, dr, dg, db, da;
        float size, sizeDelta, rotation, rotationDelta;
        float life;  // seconds left
    };
    void emitOne();
    void step(float dt);
    float random();  // uniform in [-1, 1]

    EmitterParams params_;
    TexturePtr texture_;
    std::vector<Particle> particles_;
    State state_ = State::Playing;
    bool hasTime_ = false;
    double lastMs_ = 0, emitCounter_ = 0, elapsed_ = 0;
    uint64_t rng_ = kDefaultSeed;
};

}  // namespace platform
