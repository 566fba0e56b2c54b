#pragma once

// The basics both of the game's sound synthesisers build their clips from: the sample rate,
// white noise, one-pole and resonant filters, and a clip's buffer. Internal to engine/audio.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hh::synth_kit {

constexpr float kRate = 44100;
constexpr float kTau = 6.28318530718f;

using Buffer = std::vector<float>;

inline Buffer make(float seconds) {
    return Buffer(static_cast<size_t>(seconds * kRate), 0.0f);
}
inline float time_of(size_t i) {
    return static_cast<float>(i) / kRate;
}

class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float white() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }
    float uniform(float lo, float hi) { return lo + (hi - lo) * (white() * 0.5f + 0.5f); }

  private:
    std::uint32_t state_;
};

class LowPass {
  public:
    explicit LowPass(float cutoff) : a_(1 - std::exp(-kTau * cutoff / kRate)) {}
    float operator()(float x) { return y_ += a_ * (x - y_); }

  private:
    float a_, y_ = 0;
};

class HighPass {
  public:
    explicit HighPass(float cutoff) : low_(cutoff) {}
    float operator()(float x) { return x - low_(x); }

  private:
    LowPass low_;
};

// A resonant band-pass (constant peak gain): rings at FREQ, narrower with a larger Q.
class BandPass {
  public:
    BandPass(float freq, float q) {
        const float w = kTau * freq / kRate, alpha = std::sin(w) / (2 * q);
        const float a0 = 1 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }
    float operator()(float x) {
        const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    float b0_, b2_, a1_, a2_, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

inline void normalize(Buffer& b, float peak) {
    float m = 0;
    for (float x : b) m = std::max(m, std::abs(x));
    if (m <= 0) return;
    for (float& x : b) x *= peak / m;
}

}  // namespace hh::synth_kit
