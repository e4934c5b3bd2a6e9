#include "adventure/managers/shaker/core.h"

#include <cmath>

#include "platform/app/runtime.h"

namespace adventure {

Shaker::Shaker(platform::Runtime& runtime) : Manager("shaker"), runtime_(runtime) {}

Shaker::~Shaker() { destroy(); }

void Shaker::cancelTimer(platform::TimerId& id) {
    if (id) runtime_.timers().cancel(id);
    id = 0;
}

void Shaker::shakeScene(std::optional<double> durationMs, std::function<void()> onComplete) {
    x0_ = 0, y0_ = 0;
    count_ = 0;
    // A pending return from an earlier stop would pull the stage back in the middle of this shake.
    cancelTimer(stopTimer_);
    if (!frameListener_)
        frameListener_ = runtime_.events().addListener("enterFrame", [this](const platform::Event&) {
            onFrame();
            return false;
        });
    shaking_ = true;
    if (durationMs) {
        cancelTimer(durationTimer_);
        durationTimer_ = runtime_.timers().performWithDelay(
            *durationMs, [this, onComplete = std::move(onComplete)](const platform::TimerEvent&) {
                durationTimer_ = 0;
                stop();
                if (onComplete) onComplete();
            });
    }
}

void Shaker::onFrame() {
    if (count_ % period_ == 0) {
        auto& random = runtime_.system().random();
        auto draw = [&](double power) {
            auto p = static_cast<int64_t>(std::floor(std::abs(power)));
            return static_cast<float>(random.between(-p, p));
        };
        float dx = draw(powerX_), dy = draw(powerY_);
        runtime_.display().stage().setPosition(x0_ + dx, y0_ + dy);
    }
    ++count_;
}

void Shaker::stop() {
    if (frameListener_) runtime_.events().removeListener(frameListener_);
    frameListener_ = 0;
    shaking_ = false;
    cancelTimer(durationTimer_);
    cancelTimer(stopTimer_);
    stopTimer_ = runtime_.timers().performWithDelay(kReturnDelayMs, [this](const platform::TimerEvent&) {
        stopTimer_ = 0;
        runtime_.display().stage().setPosition(x0_, y0_);
    });
}

void Shaker::destroy() {
    // The stage outlives the shaker (a new game may run on the same engine): leave it where it
    // belongs rather than at the last offset.
    if (shaking_ || stopTimer_) runtime_.display().stage().setPosition(x0_, y0_);
    if (frameListener_) runtime_.events().removeListener(frameListener_);
    frameListener_ = 0;
    shaking_ = false;
    cancelTimer(durationTimer_);
    cancelTimer(stopTimer_);
    count_ = 0;
    powerX_ = powerY_ = 0;
    period_ = 1;
}

}  // namespace adventure
