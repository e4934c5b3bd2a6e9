#pragma once
// Offscreen targets kept from frame to frame, so that a masked or filtered object costs no
// allocation in a steady scene. A target is in use while anything but the pool holds it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/renderer.h"

namespace platform {

class TargetPool {
  public:
    explicit TargetPool(Renderer& renderer) : renderer_(renderer) {}
    // A free target of exactly this size, or a new one; null when the renderer cannot make it.
    std::shared_ptr<RenderTarget> acquire(int pixelWidth, int pixelHeight);
    // Drops targets nobody has used for a while; call once a drawn frame.
    void endFrame();
    size_t size() const { return entries_.size(); }

  private:
    static constexpr uint64_t kMaxIdleFrames = 60;
    static constexpr size_t kMaxFree = 8;
    struct Entry {
        std::shared_ptr<RenderTarget> target;
        uint64_t lastUsed;
    };
    Renderer& renderer_;
    std::vector<Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace platform
