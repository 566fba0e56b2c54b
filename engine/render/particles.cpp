/*
 * Keeps no list of flying particles: streams and bursts record when emission ran and with which
 * seed, and the live particles are worked out from them on request. Play opens a stream, Stop
 * closes it and Emit adds a burst; Play and Emit first drop records whose particles have died.
 * live_particles_at finds the age and index of each live particle and has particle() turn them,
 * with the record's seed, into position, size and colour.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace hh {

namespace {

std::uint32_t hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

float unit(std::uint32_t h) {
    // The top 24 bits fit a float exactly, so the result stays below 1: the largest is 16777215 /
    // 16777216.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

double ParticleSystem::now() const {
    return engine().time().time;
}

void ParticleSystem::Play() {
    if (playing_) return;
    const double t = now();
    forget_old(t);
    streams_.push_back({t, -1, next_seed_ = hash(next_seed_ + 1)});
    playing_ = true;
}

void ParticleSystem::Stop() {
    if (!playing_) return;
    // The open stream is the last one, since Play adds none while playing and forget_old keeps
    // open streams.
    streams_.back().end = now();
    playing_ = false;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const double t = now();
    forget_old(t);
    bursts_.push_back({t, count, next_seed_ = hash(next_seed_ + 7)});
}

void ParticleSystem::forget_old(double t) {
    const double life = std::max(0.0f, lifetime);
    // A closed stream stays until a particle emitted at its very end would have outlived its
    // lifetime.
    std::erase_if(streams_, [&](const Stream& s) { return s.end >= s.start && s.end + life < t; });
    std::erase_if(bursts_, [&](const Burst& b) { return b.time + life < t; });
}

Particle ParticleSystem::particle(double age, std::uint32_t seed, std::uint32_t index) const {
    const std::uint32_t h = hash(seed ^ hash(index));
    // A direction inside the cone, uniform over its cap.
    const float cos_max = std::cos(math::clamp(spread, 0.0f, 180.0f) * math::kDeg2Rad);
    // Equal steps in the cosine cover equal areas of the cap. A spread of 0 makes cos_max 1, so
    // every particle flies straight forward.
    const float cos_t = 1 - unit(h) * (1 - cos_max);
    const float sin_t = std::sqrt(std::max(0.0f, 1 - cos_t * cos_t));
    const float phi = unit(hash(h)) * 2 * math::kPi;
    const Vec3 local{sin_t * std::cos(phi), sin_t * std::sin(phi), cos_t};
    const float speed_jitter = 0.85f + 0.3f * unit(hash(h + 3));
    const Vec3 velocity = object().rotation() * local * speed * speed_jitter;
    const float a = static_cast<float>(age);
    const float t = lifetime > 0 ? math::clamp01(a / lifetime) : 1.0f;
    Particle p;
    p.position = object().position() + velocity * a + Vec3{0, -0.5f * gravity * a * a, 0};
    p.size = start_size + (end_size - start_size) * t;
    p.color = mix(start_color, end_color, t);
    return p;
}

void ParticleSystem::live_particles_at(double t, std::vector<Particle>& out) const {
    out.clear();
    if (!enabled || lifetime <= 0) return;
    const size_t cap = static_cast<size_t>(std::max(0, max_particles));
    for (const Burst& b : bursts_) {
        const double age = t - b.time;
        if (age < 0 || age > lifetime) continue;
        // The cap counts bursts and streams together, and bursts are served first.
        for (int i = 0; i < b.count && out.size() < cap; ++i)
            out.push_back(particle(age, b.seed, static_cast<std::uint32_t>(i)));
    }
    if (rate <= 0) return;
    for (const Stream& s : streams_) {
        const double end = s.end >= s.start ? std::min(s.end, t) : t;
        // Particle k leaves at start + k / rate; those younger than their lifetime are alive.
        const double first = std::ceil(std::max(0.0, (t - lifetime - s.start) * rate));
        const double last = std::floor((end - s.start) * rate);
        for (double k = first; k <= last && out.size() < cap; k += 1) {
            const double emitted = s.start + k / rate;
            out.push_back(particle(t - emitted, s.seed, static_cast<std::uint32_t>(k)));
        }
    }
}

std::vector<Particle> ParticleSystem::live_particles() const {
    std::vector<Particle> out;
    live_particles_at(now(), out);
    return out;
}

}  // namespace hh
