#include "platform/system/random.h"

#include <utility>

namespace platform {

void Random::seed(uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

int64_t Random::between(int64_t a, int64_t b) {
    if (a > b) std::swap(a, b);
    // The span in unsigned arithmetic, where it cannot overflow; a full span takes any draw.
    uint64_t span = static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
    if (span == UINT64_MAX) return static_cast<int64_t>(next());
    uint64_t count = span + 1;
    // Draws above the last whole multiple of `count` would favour the low results: drawn again.
    uint64_t limit = UINT64_MAX - (UINT64_MAX % count + 1) % count;
    uint64_t draw = next();
    while (draw > limit) draw = next();
    return static_cast<int64_t>(static_cast<uint64_t>(a) + draw % count);
}

double Random::real() {
    // The top 53 bits: every result is a double of the form k / 2^53, so 1 is never reached.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

}  // namespace platform
