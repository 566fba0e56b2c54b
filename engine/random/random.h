#pragma once

#include <cstdint>
#include <random>

namespace hh {

// The one generator every random draw goes through, so a seeded run replays exactly.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed) {
        seed_ = seed;
        gen_.seed(seed);
    }
    std::uint64_t seed() const { return seed_; }

    // Uniform integer in [min, max_exclusive); min when the range is empty.
    int range(int min, int max_exclusive) {
        if (max_exclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, max_exclusive - 1)(gen_);
    }
    // Uniform real in [a, b].
    float range(float a, float b) {
        if (b <= a) return a;
        return std::uniform_real_distribution<float>(a, b)(gen_);
    }
    float value() { return range(0.0f, 1.0f); }

  private:
    std::uint64_t seed_ = 1;
    std::mt19937_64 gen_;
};

}  // namespace hh
