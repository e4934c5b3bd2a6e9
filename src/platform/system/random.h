#pragma once
// A seedable source of pseudo-random numbers. The same seed gives the same numbers on every
// machine and standard library (the engine is the standard's 64-bit Mersenne twister and the
// reductions are this file's own), so a scripted run with a seed repeats exactly.
#include <cstdint>
#include <random>

namespace platform {

class Random {
  public:
    explicit Random(uint64_t seed) { this->seed(seed); }
    void seed(uint64_t seed);
    uint64_t seedValue() const { return seed_; }

    // A whole number from a to b, both included. Ends given the wrong way round are swapped, so
    // between(6, 1) is between(1, 6).
    int64_t between(int64_t a, int64_t b);
    // A real number in [0, 1).
    double real();
    uint64_t next() { return engine_(); }

  private:
    std::mt19937_64 engine_;
    uint64_t seed_ = 0;
};

}  // namespace platform
