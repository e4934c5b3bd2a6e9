#pragma once
// The screen shaker: moves the stage, so that everything on screen shakes together, from its own
// per-frame handler. A shake with a duration ends by itself; one without goes on until stop().
#include <functional>
#include <optional>
#include <utility>

#include "adventure/managers/manager.h"
#include "platform/core/events.h"
#include "platform/core/timers.h"

namespace platform {
class Runtime;
}

namespace adventure {

class Shaker : public Manager {
  public:
    explicit Shaker(platform::Runtime& runtime);
    ~Shaker() override;

    // Restarts the count and the origin when already shaking; the stage still moves at most once a
    // frame. With a duration the shake stops by itself and then calls `onComplete`.
    void shakeScene(std::optional<double> durationMs = {}, std::function<void()> onComplete = {});
    // Holds the last offset for a moment, then puts the stage back at its origin.
    void stop();
    bool isShaking() const { return shaking_; }

    void setPeriod(int frames) { period_ = frames > 0 ? frames : 1; }
    int getPeriod() const { return period_; }
    // A power set without a value counts as 0: that axis does not move.
    void setPower(std::optional<double> x, std::optional<double> y) {
        powerX_ = x.value_or(0), powerY_ = y.value_or(0);
    }
    void setPowerX(std::optional<double> x) { powerX_ = x.value_or(0); }
    void setPowerY(std::optional<double> y) { powerY_ = y.value_or(0); }
    double getPowerX() const { return powerX_; }
    double getPowerY() const { return powerY_; }
    // Both offsets at once, x then y.
    std::pair<double, double> getPower() const { return {powerX_, powerY_}; }
    void destroy();

    static constexpr double kReturnDelayMs = 50;

  private:
    void onFrame();
    void cancelTimer(platform::TimerId& id);

    platform::Runtime& runtime_;
    long count_ = 0;
    double powerX_ = 20, powerY_ = 20;
    int period_ = 2;
    bool shaking_ = false;
    float x0_ = 0, y0_ = 0;
    platform::ListenerId frameListener_ = 0;
    platform::TimerId durationTimer_ = 0, stopTimer_ = 0;
};

}  // namespace adventure
