#pragma once

#include <algorithm>
#include <cstdint>
#include <random>

namespace hh {

// The one generator every random draw goes through, so a seeded run replays exactly. The raw
// 64-bit stream is fixed by the standard; the standard distributions are not (each library maps
// it to ranges its own way), so ranges are drawn here with our own code and a seed means the same
// run on every build.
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
        const auto width = static_cast<std::uint32_t>(static_cast<std::int64_t>(max_exclusive) -
                                                      static_cast<std::int64_t>(min));
        return static_cast<int>(static_cast<std::int64_t>(min) + below(width));
    }
    // Uniform real in [a, b].
    float range(float a, float b) {
        if (b <= a) return a;
        const double d = static_cast<double>(a) + (static_cast<double>(b) - a) * unit();
        return std::min(static_cast<float>(d), b);
    }
    float value() { return range(0.0f, 1.0f); }

  private:
    // Uniform in [0, n) for n > 0, exactly: the high 32 bits of a draw scaled by multiplication,
    // redrawing the few values that would make some results likelier than others.
    std::uint32_t below(std::uint32_t n) {
        std::uint64_t m = static_cast<std::uint64_t>(high32()) * n;
        auto low = static_cast<std::uint32_t>(m);
        if (low < n) {
            const std::uint32_t threshold = static_cast<std::uint32_t>(-n) % n;
            while (low < threshold) {
                m = static_cast<std::uint64_t>(high32()) * n;
                low = static_cast<std::uint32_t>(m);
            }
        }
        return static_cast<std::uint32_t>(m >> 32);
    }
    std::uint32_t high32() { return static_cast<std::uint32_t>(gen_() >> 32); }
    // Uniform in [0, 1) from the top 53 bits, every value a double can hold there.
    double unit() { return static_cast<double>(gen_() >> 11) * 0x1.0p-53; }

    std::uint64_t seed_ = 1;
    std::mt19937_64 gen_;
};

}  // namespace hh
