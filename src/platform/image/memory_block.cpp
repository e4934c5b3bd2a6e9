/*
 * Turns a failed allocation into a false result, which the copying constructor can show only as an
 * empty block.
 */
#include "platform/image/memory_block.h"

#include <cstring>
#include <new>
#include <stdexcept>

namespace platform {

MemoryBlock::MemoryBlock(const void* bytes, size_t size) {
    // A zero size skips the copy, so `bytes` may then be null.
    if (resize(size) && size) std::memcpy(bytes_.data(), bytes, size);
}

bool MemoryBlock::resize(size_t size) {
    if (size > bytes_.max_size()) return false;
    try {
        bytes_.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

}  // namespace platform
