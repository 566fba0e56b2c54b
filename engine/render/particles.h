#pragma once

// Simple sprite particles: water spray, gas, sparks, dust. A particle's whole life follows from
// when it was emitted, so the effect is the same at any frame rate, headless or on screen, and
// a paused game (time scale 0) freezes it.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace hh {

struct Particle {
    Vec3 position{0, 0, 0};
    float size = 0.1f;  // world units across
    Color color{1, 1, 1, 1};
};

class ParticleSystem : public Component {
  public:
    bool enabled = true;
    float rate = 30;     // particles a second while playing
    float lifetime = 1;  // seconds
    float speed = 3;     // world units a second along the emitter's forward
    float spread = 12;   // degrees, half-angle of the cone around forward
    float gravity = 4;   // world units a second squared, downward
    float start_size = 0.05f, end_size = 0.2f;
    Color start_color{0.8f, 0.9f, 1.0f, 0.8f}, end_color{0.8f, 0.9f, 1.0f, 0};
    bool additive = false;    // glows (sparks) instead of covering (water, gas)
    int max_particles = 400;  // a bound on what is drawn, whatever the rate

    void Play();
    void Stop();
    void Emit(int count);  // a burst, now
    bool isPlaying() const { return playing_; }

    // The particles alive at the engine's game time, or at NOW (game seconds).
    std::vector<Particle> live_particles() const;
    void live_particles_at(double now, std::vector<Particle>& out) const;

  private:
    struct Stream {
        double start = 0, end = -1;  // end < start: still emitting
        std::uint32_t seed = 0;
    };
    struct Burst {
        double time = 0;
        int count = 0;
        std::uint32_t seed = 0;
    };
    double now() const;
    void forget_old(double now_seconds);
    Particle particle(double age, std::uint32_t seed, std::uint32_t index) const;

    bool playing_ = false;
    std::vector<Stream> streams_;
    std::vector<Burst> bursts_;
    std::uint32_t next_seed_ = 0x9e3779b9u;
};

}  // namespace hh
