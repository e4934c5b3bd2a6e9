#pragma once
// The engine's clock. Everything that counts time asks it; a virtual clock advances exactly
// 1000/60 ms a frame so headless runs repeat to the frame.
#include <cstdint>

namespace platform {

class Clock {
  public:
    static constexpr double kFrameMs = 1000.0 / 60.0;

    explicit Clock(bool isVirtual);
    bool isVirtual() const { return virtual_; }
    // Milliseconds since the clock started.
    double now() const;
    // Called once per frame by the frame loop; on the virtual clock it advances one frame.
    void advanceFrame();
    uint64_t frame() const { return frame_; }

  private:
    bool virtual_;
    uint64_t frame_ = 0;
    uint64_t startTicks_ = 0;
};

}  // namespace platform
