#pragma once
// A resizable block of bytes owned by value: what a decoder fills and a texture maker reads.
// Growing keeps the bytes already there and zeroes the new ones; a size that cannot be had leaves
// the block as it was.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class MemoryBlock {
  public:
    MemoryBlock() = default;
    explicit MemoryBlock(size_t size) { resize(size); }
    MemoryBlock(const void* bytes, size_t size);

    // Answers false, changing nothing, when the memory cannot be had.
    bool resize(size_t size);
    void clear() { bytes_.clear(), bytes_.shrink_to_fit(); }

    size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    uint8_t* data() { return bytes_.data(); }
    const uint8_t* data() const { return bytes_.data(); }
    std::span<const uint8_t> bytes() const { return bytes_; }
    std::span<uint8_t> bytes() { return bytes_; }

  private:
    std::vector<uint8_t> bytes_;
};

}  // namespace platform
