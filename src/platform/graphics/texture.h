#pragma once
// A texture on the GPU with premultiplied-alpha RGBA pixels.
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Texture {
  public:
    virtual ~Texture() = default;
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    virtual bool smooth() const { return true; }  // sampled bilinearly
};

// CPU-side pixels, RGBA bytes, top row first. `premultiplied` tells how the colour is stored.
struct PixelBuffer {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool premultiplied = true;
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace platform
