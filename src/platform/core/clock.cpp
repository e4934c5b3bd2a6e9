#include "platform/core/clock.h"

#include <chrono>

namespace platform {

namespace {
uint64_t steadyNowNs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}
}  // namespace

Clock::Clock(bool isVirtual) : virtual_(isVirtual), startTicks_(isVirtual ? 0 : steadyNowNs()) {}

double Clock::now() const {
    // frame * 1000 / 60 (not frame * kFrameMs) is exact on whole milliseconds: frame 60 is 1000.
    if (virtual_) return static_cast<double>(frame_) * 1000.0 / 60.0;
    return static_cast<double>(steadyNowNs() - startTicks_) / 1e6;
}

void Clock::advanceFrame() { ++frame_; }

}  // namespace platform
