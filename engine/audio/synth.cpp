#include "engine/audio/synth.h"

#include "engine/audio/ambience_synth.h"
#include "engine/audio/synth_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace hh {

namespace {

using namespace synth_kit;

float decay(float t, float rate) {
    return t < 0 ? 0 : std::exp(-t * rate);
}

// A tone whose pitch glides exponentially from F0 to F1 over GLIDE seconds.
void add_glide(Buffer& b, float start, float f0, float f1, float glide, float rate, float amp) {
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i) - start;
        if (t < 0) continue;
        const float k = std::min(1.0f, t / glide);
        const float f = f0 * std::pow(f1 / f0, k);
        phase += kTau * f / kRate;
        b[i] += amp * decay(t, rate) * std::sin(phase);
    }
}

// A burst of filtered noise starting at START.
template <class Filter>
void add_noise(Buffer& b, Noise& n, Filter filter, float start, float rate, float amp,
               float attack = 0.001f) {
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i) - start;
        if (t < 0) continue;
        const float env = std::min(1.0f, t / attack) * decay(t, rate);
        b[i] += amp * env * filter(n.white());
    }
}

// A metallic tick: a short noise strike into a few sharp resonances.
void add_metal_tick(Buffer& b, Noise& n, float start, float amp, float pitch) {
    BandPass r1(2400 * pitch, 18), r2(3700 * pitch, 22), r3(5300 * pitch, 26);
    const size_t from = static_cast<size_t>(start * kRate);
    for (size_t i = from; i < b.size(); ++i) {
        const float t = time_of(i) - start;
        const float strike = t < 0.003f ? n.white() : 0.0f;
        const float ring = r1(strike) + 0.8f * r2(strike) + 0.6f * r3(strike);
        b[i] += amp * ring * decay(t, 30) * 3;
        if (t > 0.25f) break;
    }
}

// Short fades at both ends, so a clip never starts or stops with a click.
void fade_edges(Buffer& b, float seconds = 0.004f) {
    const size_t n = std::min(b.size() / 2, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
}

// Makes a clip of LENGTH seconds loop seamlessly from one made FADE seconds longer: its tail
// is cross-faded into its head.
Buffer loop_from(const Buffer& longer, float length) {
    const size_t n = static_cast<size_t>(length * kRate);
    const size_t f = longer.size() - n;
    Buffer out(longer.begin(), longer.begin() + static_cast<long>(n));
    for (size_t i = 0; i < f; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(f);
        out[i] = longer[i] * g + longer[n + i] * (1 - g);
    }
    return out;
}

Buffer click() {
    Buffer b = make(0.04f);
    Noise n(12345);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        b[i] = std::exp(-t * 160) * (0.6f * n.white() + 0.4f * std::sin(t * kTau * 2200));
    }
    fade_edges(b, 0.001f);
    normalize(b, 0.7f);
    return b;
}

Buffer footstep_wood(int variant) {
    const float p = 1 + (static_cast<float>(variant) - 1.5f) * 0.07f;
    Buffer b = make(0.3f);
    Noise n(100 + static_cast<std::uint32_t>(variant));
    add_glide(b, 0, 120 * p, 60 * p, 0.05f, 40, 0.9f);
    BandPass body(480 * p, 2.5f), knock(1150 * p, 4);
    add_noise(
        b, n, [&](float x) { return body(x) + 0.6f * knock(x); }, 0, 60, 1.6f);
    if (variant % 2 == 1) {
        // A loose board answers with a short creak.
        BandPass squeak(1700 * p, 14);
        float phase = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = time_of(i) - 0.05f;
            if (t < 0 || t > 0.16f) continue;
            phase += (130 + 60 * t) / kRate;
            const float pulse = phase >= 1 ? (phase -= 1, 1.0f) : 0.0f;
            b[i] += 0.5f * std::sin(kTau * t / 0.32f) * squeak(pulse + 0.05f * n.white());
        }
    }
    fade_edges(b);
    normalize(b, 0.7f);
    return b;
}

Buffer footstep_concrete(int variant) {
    const float p = 1 + (static_cast<float>(variant) - 1.5f) * 0.06f;
    Buffer b = make(0.24f);
    Noise n(200 + static_cast<std::uint32_t>(variant));
    BandPass heel(1900 * p, 2);
    add_noise(
        b, n, [&](float x) { return heel(x); }, 0, 110, 1.4f);
    HighPass hiss(2500);
    LowPass soften(7000);
    add_noise(
        b, n, [&](float x) { return soften(hiss(x)); }, 0.012f, 45, 0.35f, 0.01f);
    add_glide(b, 0, 150 * p, 120 * p, 0.03f, 70, 0.35f);
    fade_edges(b);
    normalize(b, 0.6f);
    return b;
}

Buffer door_creak() {
    Buffer b = make(1.4f);
    Noise n(300);
    BandPass r1(520, 8), r2(1250, 10), r3(2900, 12);
    LowPass wobble(3);
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        const float u = t / 1.4f;
        // Stick and slip: the hinge catches faster as it moves, with an uneven hand.
        const float rate = 30 + 110 * std::sin(u * 3.14159f) + 60 * wobble(n.white()) * 40;
        phase += std::max(5.0f, rate) / kRate;
        float pulse = 0;
        if (phase >= 1) {
            phase -= 1;
            pulse = 1;
        }
        const float x = pulse + 0.02f * n.white();
        const float env = std::pow(std::sin(u * 3.14159f), 0.6f);
        b[i] = env * (r1(x) + 0.8f * r2(x) + 0.5f * r3(x));
    }
    fade_edges(b, 0.02f);
    normalize(b, 0.7f);
    return b;
}

Buffer door_close() {
    Buffer b = make(0.9f);
    Noise n(400);
    BandPass latch(3000, 5);
    add_noise(
        b, n, [&](float x) { return latch(x); }, 0, 200, 0.8f);
    add_glide(b, 0.02f, 80, 62, 0.1f, 9, 1.0f);
    add_glide(b, 0.02f, 120, 110, 0.1f, 14, 0.45f);
    LowPass thud(400);
    add_noise(
        b, n, [&](float x) { return thud(x); }, 0.02f, 25, 2.0f);
    BandPass rattle(900, 6);
    add_noise(
        b, n, [&](float x) { return rattle(x); }, 0.06f, 14, 0.25f);
    fade_edges(b);
    normalize(b, 0.85f);
    return b;
}

Buffer lock_rattle() {
    Buffer b = make(0.75f);
    Noise n(500);
    add_glide(b, 0, 190, 170, 0.05f, 30, 0.4f);
    for (int k = 0; k < 9; ++k) {
        const float t = 0.02f + 0.07f * static_cast<float>(k) + n.uniform(-0.02f, 0.02f);
        add_metal_tick(b, n, std::max(0.0f, t), n.uniform(0.4f, 1.0f), n.uniform(0.9f, 1.1f));
    }
    fade_edges(b);
    normalize(b, 0.7f);
    return b;
}

Buffer key_use() {
    Buffer b = make(0.9f);
    Noise n(600);
    HighPass scrape_hi(3000);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        if (t > 0.26f) break;
        b[i] += 0.25f * std::min(1.0f, t / 0.2f) * scrape_hi(n.white());
    }
    add_metal_tick(b, n, 0.28f, 0.9f, 1.0f);
    add_metal_tick(b, n, 0.41f, 0.7f, 1.08f);
    add_glide(b, 0.6f, 240, 200, 0.05f, 25, 0.6f);
    BandPass clunk(800, 3);
    add_noise(
        b, n, [&](float x) { return clunk(x); }, 0.6f, 40, 1.2f);
    fade_edges(b);
    normalize(b, 0.7f);
    return b;
}

Buffer pickup() {
    Buffer b = make(0.5f);
    Noise n(700);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        const float a = decay(t, 9) * (std::sin(kTau * 880 * t) + 0.2f * std::sin(kTau * 1760 * t));
        const float t2 = t - 0.09f;
        const float c =
            t2 < 0
                ? 0
                : decay(t2, 8) * (std::sin(kTau * 1320 * t2) + 0.15f * std::sin(kTau * 2640 * t2));
        b[i] = 0.5f * a + 0.55f * c;
    }
    LowPass rustle(2000);
    add_noise(
        b, n, [&](float x) { return rustle(x); }, 0, 40, 0.3f);
    fade_edges(b);
    normalize(b, 0.6f);
    return b;
}

Buffer punch() {
    Buffer b = make(0.35f);
    Noise n(800);
    add_glide(b, 0, 150, 55, 0.06f, 22, 1.0f);
    LowPass body(1500);
    add_noise(
        b, n, [&](float x) { return body(x); }, 0, 40, 1.4f);
    BandPass slap(2500, 1);
    add_noise(
        b, n, [&](float x) { return slap(x); }, 0, 150, 0.6f);
    fade_edges(b);
    normalize(b, 0.9f);
    return b;
}

Buffer impact() {
    Buffer b = make(0.9f);
    Noise n(900);
    add_glide(b, 0, 90, 40, 0.15f, 6, 1.0f);
    LowPass body(800);
    add_noise(
        b, n, [&](float x) { return body(x); }, 0, 10, 1.6f);
    for (int k = 0; k < 7; ++k) {
        BandPass debris(n.uniform(1500, 3500), 6);
        add_noise(
            b, n, [&](float x) { return debris(x); }, n.uniform(0.1f, 0.6f), 60,
            n.uniform(0.1f, 0.3f));
    }
    fade_edges(b);
    normalize(b, 0.9f);
    return b;
}

Buffer tension_sting() {
    Buffer b = make(3.0f);
    Noise n(1000);
    const float cluster[] = {110.0f, 116.5f, 155.6f, 233.1f};
    LowPass tone(1800);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        float s = 0;
        for (float f : cluster) s += 2 * (t * f * 1.003f - std::floor(t * f * 1.003f + 0.5f));
        const float hit = std::min(1.0f, t / 0.02f) * (0.4f + 0.6f * decay(t, 4));
        const float fade = std::max(0.0f, 1 - t / 3.0f);
        b[i] = 0.25f * tone(s) * hit * fade;
        // A high screech swelling in and out.
        const float f = 1800 + 500 * (t / 3.0f);
        const float vib = 1 + 0.02f * std::sin(kTau * 6 * t);
        const float swell = std::pow(std::max(0.0f, std::sin(3.14159f * t / 3.0f)), 2);
        b[i] += 0.18f * swell * std::sin(kTau * f * vib * t);
    }
    add_glide(b, 0, 55, 40, 0.4f, 2.5f, 0.8f);
    BandPass air(600, 0.7f);
    add_noise(
        b, n, [&](float x) { return air(x); }, 0, 0.8f, 0.25f, 0.6f);
    fade_edges(b, 0.01f);
    normalize(b, 0.85f);
    return b;
}

Buffer cough() {
    Buffer b = make(0.9f);
    Noise n(1100);
    for (float start : {0.0f, 0.38f}) {
        BandPass f1(420, 4), f2(1400, 5), f3(2600, 4);
        float phase = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = time_of(i) - start;
            if (t < 0 || t > 0.3f) continue;
            phase += 140 / kRate;
            const float voiced = phase >= 1 ? (phase -= 1, 1.0f) : 0.0f;
            const float x = n.white() * 0.7f + voiced * 2;
            const float env =
                std::min(1.0f, t / 0.01f) * decay(t, 11) * (t > 0.25f ? (0.3f - t) / 0.05f : 1);
            b[i] += env * (f1(x) + 0.7f * f2(x) + 0.3f * f3(x));
        }
    }
    fade_edges(b);
    normalize(b, 0.7f);
    return b;
}

Buffer motor() {
    // One second of a 50 Hz hum: whole cycles, so only the noise needs the cross-fade.
    Buffer b = make(1.1f);
    Noise n(1200);
    float phases[12];
    for (float& ph : phases) ph = n.uniform(0, kTau);
    LowPass rumble(300);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        float s = 0;
        for (int k = 1; k <= 12; ++k)
            s += std::sin(kTau * 50 * static_cast<float>(k) * t + phases[k - 1]) /
                 static_cast<float>(k);
        const float am = 1 + 0.15f * std::sin(kTau * 5 * t);
        b[i] = 0.5f * s * am + 0.08f * std::sin(kTau * 750 * t) + 0.6f * rumble(n.white());
    }
    Buffer out = loop_from(b, 1.0f);
    normalize(out, 0.55f);
    return out;
}

Buffer water_spray() {
    Buffer b = make(1.0f);
    Noise n(1300);
    HighPass hp(1500);
    BandPass hiss(5000, 0.8f);
    LowPass flutter(20);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        const float env = std::min(1.0f, t / 0.03f) * std::min(1.0f, (1.0f - t) / 0.25f);
        const float am = 1 + 8 * flutter(n.white());
        const float x = hp(n.white());
        b[i] = env * am * (hiss(x) + 0.3f * x);
    }
    fade_edges(b);
    normalize(b, 0.6f);
    return b;
}

Buffer electric_buzz() {
    Buffer b = make(1.1f);
    Noise n(1400);
    BandPass crackle_tone(4000, 2);
    LowPass body(2500);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        const float buzz =
            std::tanh(3 * std::sin(kTau * 100 * t)) + 0.3f * std::sin(kTau * 300 * t);
        const float spark = n.uniform(0, 1) < 30 / kRate ? n.white() * 8 : 0.0f;
        b[i] = 0.5f * body(buzz) + 0.4f * crackle_tone(spark + 0.05f * n.white());
    }
    Buffer out = loop_from(b, 1.0f);
    normalize(out, 0.6f);
    return out;
}

struct Recipe {
    const char* name;
    std::function<Buffer()> make;
    bool loops;
};

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> table = [] {
        std::vector<Recipe> r = {{"click", click, false}};
        for (int v = 0; v < 4; ++v) {
            static const char* wood[] = {"footstep_wood_0", "footstep_wood_1", "footstep_wood_2",
                                         "footstep_wood_3"};
            r.push_back({wood[v], [v] { return footstep_wood(v); }, false});
        }
        for (int v = 0; v < 4; ++v) {
            static const char* concrete[] = {"footstep_concrete_0", "footstep_concrete_1",
                                             "footstep_concrete_2", "footstep_concrete_3"};
            r.push_back({concrete[v], [v] { return footstep_concrete(v); }, false});
        }
        const Recipe rest[] = {
            {"door_creak", door_creak, false},
            {"door_close", door_close, false},
            {"lock_rattle", lock_rattle, false},
            {"key_use", key_use, false},
            {"pickup", pickup, false},
            {"punch", punch, false},
            {"impact", impact, false},
            {"tension_sting", tension_sting, false},
            {"cough", cough, false},
            {"motor", motor, true},
            {"water_spray", water_spray, false},
            {"electric_buzz", electric_buzz, true},
        };
        r.insert(r.end(), std::begin(rest), std::end(rest));
        return r;
    }();
    return table;
}

const Recipe* find(const std::string& name) {
    for (const Recipe& r : recipes())
        if (name == r.name) return &r;
    return nullptr;
}

}  // namespace

const std::vector<std::string>& synth_clip_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Recipe& r : recipes()) out.push_back(r.name);
        return out;
    }();
    return names;
}

bool synth_clip_loops(const std::string& name) {
    const Recipe* r = find(name);
    return r && r->loops;
}

ClipPtr synthesize_clip(const std::string& name) {
    // Once a run: every engine (a new one per scene test, say) shares the same samples.
    static std::mutex guard;
    static std::map<std::string, ClipPtr> made;
    const std::lock_guard<std::mutex> lock(guard);
    if (auto it = made.find(name); it != made.end()) return it->second;
    const Recipe* r = find(name);
    if (!r) return synthesize_ambience_clip(name);
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sample_rate = static_cast<int>(kRate);
    c->set_samples(r->make());
    made[name] = c;
    return c;
}

}  // namespace hh
