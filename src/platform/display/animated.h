#pragma once
// What the display advances once a frame: sprites and particle emitters. Each answers whether it
// is still moving, so an idle one costs no redraw.
namespace platform {

class Animated {
  public:
    virtual ~Animated() = default;
    // Advances to the engine time `nowMs`. The first call after the object was made, started or
    // resumed only sets its time zero.
    virtual void advance(double nowMs) = 0;

  protected:
    Animated() = default;
    Animated(const Animated&) = default;
    Animated& operator=(const Animated&) = default;
};

}  // namespace platform
