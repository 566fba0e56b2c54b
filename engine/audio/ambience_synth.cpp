#include "engine/audio/ambience_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/synth_kit.h"

namespace hh {

namespace {

using namespace synth_kit;

// Cross-fades the clip's tail into its head, so it loops without a click.
Buffer seamless(const Buffer& b, float fade_seconds) {
    const size_t fade = static_cast<size_t>(fade_seconds * kRate);
    Buffer out(b.begin(), b.end() - static_cast<std::ptrdiff_t>(fade));
    for (size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        out[i] = out[i] * w + b[b.size() - fade + i] * (1 - w);
    }
    return out;
}

Buffer wind() {
    Buffer b = make(7.5f);
    Noise n(2200);
    LowPass body(400), gust(0.4f), whistle(1400);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        // Two slow swells a loop, never quite silent.
        const float swell = 0.55f + 0.45f * std::sin(kTau * t / 3.5f) * std::sin(kTau * t / 7.0f);
        const float g = 1 + 6 * gust(n.white());
        b[i] = swell * g * (body(n.white()) + 0.15f * whistle(n.white()));
    }
    Buffer out = seamless(b, 1.0f);
    normalize(out, 0.55f);
    return out;
}

// The hum of the rooms with the wind at the walls under it, one loop.
Buffer room_tone() {
    const Buffer gusts = wind();
    Buffer b = make(7.5f);
    Noise n(2100);
    LowPass rumble(120), air(600);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        b[i] = 0.6f * rumble(n.white()) + 0.08f * air(n.white()) + 0.05f * std::sin(kTau * 50 * t) +
               0.025f * std::sin(kTau * 100 * t);
    }
    Buffer out = seamless(b, 1.0f);
    normalize(out, 0.5f);
    for (size_t i = 0; i < out.size() && i < gusts.size(); ++i) out[i] += 0.6f * gusts[i];
    normalize(out, 0.5f);
    return out;
}

// One slow creak of a board: a rasping tone gliding down, starting at START seconds.
void add_creak(Buffer& b, Noise& n, float start, float pitch, float length) {
    LowPass grain(900);
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(length * kRate);
    float phase = 0;
    for (size_t k = 0; k < count && from + k < b.size(); ++k) {
        const float t = static_cast<float>(k) / kRate;
        const float env = std::sin(3.14159f * t / length);
        const float f = pitch * (1 - 0.3f * t / length) * (1 + 0.05f * std::sin(kTau * 23 * t));
        phase += kTau * f / kRate;
        // Stick and slip: a pulse train through a soft filter.
        const float rasp = std::pow(0.5f + 0.5f * std::sin(phase), 8.0f);
        b[from + k] += env * grain(rasp + 0.1f * n.white());
    }
}

Buffer house_creaks() {
    Buffer b = make(14.0f);
    Noise n(2300);
    add_creak(b, n, 1.2f, 95, 0.9f);
    add_creak(b, n, 6.5f, 140, 0.6f);
    add_creak(b, n, 7.3f, 120, 0.5f);
    add_creak(b, n, 11.0f, 80, 1.2f);
    normalize(b, 0.6f);
    return b;
}

Buffer chase_sting() {
    Buffer b = make(2.2f);
    Noise n(2400);
    LowPass hiss(3000);
    const float notes[] = {146.8f, 155.6f, 207.7f, 311.1f};  // a dissonant cluster
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        const float attack = std::min(1.0f, t / 0.02f);
        const float env = attack * std::exp(-t * 1.6f);
        float s = 0;
        for (float f : notes)
            s += std::sin(kTau * f * t + 0.3f * std::sin(kTau * 6 * t)) +
                 0.3f * std::sin(kTau * 2 * f * t);
        const float hit = std::exp(-t * 18) * hiss(n.white());
        b[i] = env * 0.25f * s + 0.8f * hit;
    }
    normalize(b, 0.8f);
    return b;
}

}  // namespace

ClipPtr synthesize_ambience_clip(const std::string& name) {
    Buffer (*make_clip)() = nullptr;
    if (name == "room_tone") make_clip = room_tone;
    if (name == "wind") make_clip = wind;
    if (name == "house_creaks") make_clip = house_creaks;
    if (name == "chase_sting") make_clip = chase_sting;
    if (!make_clip) return nullptr;
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sample_rate = static_cast<int>(kRate);
    c->set_samples(make_clip());
    return c;
}

}  // namespace hh
