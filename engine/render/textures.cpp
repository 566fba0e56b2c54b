/*
 * Paints small repeating pictures with arithmetic alone, so the same kind and size give the same
 * bytes on one build. A hash of lattice coordinates feeds smoothed noise, the noise feeds one
 * painter per pattern, and make_texture runs the chosen painter at the centre of each pixel and
 * packs colour and height into four bytes. Those bytes then go through separate steps:
 * relief_image turns height into slopes, single_tint checks whether one colour can stand in for
 * the pattern's own, and mip_levels shrinks a picture. Nothing is shared between calls; seeds are
 * constants in the painters, so changing one repaints its pattern.
 */
#include "engine/render/textures.h"

#include <algorithm>
#include <cmath>

namespace hh {

namespace {

// Unsigned arithmetic wraps on overflow, which the mixing relies on; signed integers here would be
// undefined behaviour.
std::uint32_t hash3(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Keeps the top 24 bits, as many as a float holds exactly, so the result can reach 0 but stays
// below 1.
float rand01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    return static_cast<float>(hash3(x, y, seed) >> 8) / 16777216.0f;
}

// Expects t in 0..1. The slope is zero at both ends, so neighbouring noise cells meet without a
// crease: 0.25 gives 0.15625 and 0.5 stays 0.5.
float smooth(float t) {
    return t * t * (3 - 2 * t);
}

// The remainder of a negative number is negative in C++, hence the second step: wrap(-1, 8) goes
// -1, 7, 7. n must be above zero.
int wrap(int i, int n) {
    return ((i % n) + n) % n;
}

// Fractal noise: OCTAVES layers, each twice as fine, all tiling over the picture.
float fbm(float u, float v, int period, int octaves, std::uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * tiling_noise(u * static_cast<float>(period), v * static_cast<float>(period),
                                  period, seed + static_cast<std::uint32_t>(o) * 101u);
        // Dividing by the summed weights keeps the result in 0..1 for any octave count from 1 up;
        // three octaves add up to 0.875.
        norm += amp;
        amp *= 0.5f;
        // The period doubles together with the coordinates' scale, so each finer layer still
        // closes on itself at the picture's edge.
        period *= 2;
    }
    return sum / norm;
}

float fract(float x) {
    return x - std::floor(x);
}

struct Rgbh {
    float r, g, b, h;
};

// Planks running along u, four to a tile, each with its own tone and one end joint.
Rgbh wood(float u, float v) {
    // v = 0.6 gives 2.4: plank 2, 0.4 of the way across it. The min keeps v = 1 on the last plank.
    const int plank = std::min(3, static_cast<int>(v * 4));
    const float in_v = v * 4 - static_cast<float>(plank);
    const float joint = rand01(static_cast<std::uint32_t>(plank), 0, 11);
    const float along = fract(u - joint);
    // One joint a plank: the pieces either side of a tile's edge are the same board.
    const int piece = plank;
    const float tone = 0.78f + 0.3f * rand01(static_cast<std::uint32_t>(piece), 5, 12);
    // Growth rings cut lengthwise: fine, bent lines along the board, faint.
    const float warp = fbm(u, v, 2, 3, 13) * 1.2f;
    const float rings =
        fract((in_v + warp) * 9 + rand01(static_cast<std::uint32_t>(piece), 9, 3) * 3);
    // Folding the sawtooth into a triangle gives 1 at both 0 and 1, so the jump in fract leaves no
    // hard line.
    const float ring_dark = 0.88f + 0.12f * smooth(std::abs(rings * 2 - 1));
    // Fibres: fine along v, long along u.
    const float fibre =
        tiling_noise(u * 8, v * 128, 8, 17) * 0.6f + tiling_noise(u * 16, v * 256, 16, 19) * 0.4f;
    const float fibre_dark = 0.84f + 0.16f * fibre;
    const float edge_v = std::min(in_v, 1 - in_v) * 64;  // pixels of a 256 picture, roughly
    const float edge_u = std::min(along, 1 - along) * 256;
    // 0 on a plank's edge or joint, 1 from 1.5 pixels inward; it both darkens the gap and sinks it
    // in the height.
    const float seam = std::min(1.0f, std::min(edge_v, edge_u) / 1.5f);
    const float k = tone * ring_dark * fibre_dark * (0.35f + 0.65f * seam);
    const float h = seam * (0.7f + 0.3f * fibre);
    return {k * 1.02f, k * 0.97f, k * 0.9f, h};
}

// Old striped paper with a small repeating ornament and stains.
Rgbh wallpaper(float u, float v) {
    const float stripe = fract(u * 8);
    const bool wide = stripe < 0.62f;
    float k = wide ? 0.94f : 0.8f;
    // Distance in pixels to the nearest stripe border, at 32 pixels a stripe: a position of 0.6 is
    // 0.02 from the border at 0.62, so 0.64 pixels, and is darkened.
    const float line = std::min(std::abs(stripe - 0.62f), std::min(stripe, 1 - stripe)) * 256 / 8;
    if (line < 1.2f) k *= 0.86f;
    // A diamond motif centred in each wide stripe, two a stripe height.
    const float cx = fract(u * 8) - 0.31f, cy = fract(v * 4) - 0.5f;
    // A diamond-shaped distance. On the motif's middle row the outline falls where cx is between
    // about 0.094 and 0.131 either side; the second test fills the heart.
    const float d = std::abs(cx) * 3.2f + std::abs(cy) * 1.6f;
    if (wide && d < 0.42f && d > 0.3f) k *= 0.82f;
    if (wide && d < 0.12f) k *= 0.86f;
    const float stain = fbm(u, v, 3, 4, 21);
    k *= 0.8f + 0.3f * smooth(math::clamp01(stain * 1.4f - 0.1f));
    const float grain = 0.96f + 0.04f * tiling_noise(u * 64, v * 64, 64, 23);
    k *= grain;
    return {k, k * 0.97f, k * 0.88f, 0.5f + 0.1f * grain};
}

Rgbh concrete(float u, float v) {
    const float base = fbm(u, v, 4, 6, 31);
    const float blotch = fbm(u, v, 2, 3, 37);
    const float pits = tiling_noise(u * 64, v * 64, 64, 41);
    float k = 0.62f + 0.42f * base + 0.16f * (blotch - 0.5f);
    float h = 0.5f + 0.5f * base;
    // Pits are darkened and sunk together so that colour and relief agree: a base of 0.5 has
    // height 0.75, or 0.45 inside a pit.
    if (pits > 0.86f) {
        k *= 0.7f;
        h *= 0.6f;
    }
    return {k, k, k * 0.98f, h};
}

// Brushed sheet with scratches and rust creeping in.
Rgbh metal(float u, float v) {
    // One period serves both axes, so the lattice repeats 48 times along v (192 / 4) and once
    // along u. Each scale must stay a multiple of its period or the edges stop matching.
    const float brushed =
        tiling_noise(u * 4, v * 192, 4, 51) * 0.6f + tiling_noise(u * 16, v * 96, 16, 53) * 0.4f;
    float k = 0.72f + 0.25f * brushed;
    float r = 1, g = 1, b = 1;
    // Rust begins where the noise passes 0.56 and is complete at 0.76.
    const float rust = smooth(math::clamp01((fbm(u, v, 3, 5, 57) - 0.56f) * 5));
    r = 1 - 0.15f * rust;
    g = 1 - 0.42f * rust;
    b = 1 - 0.62f * rust;
    k *= 1 - 0.3f * rust;
    // Scratches: thin diagonal lines from a few seeds.
    for (std::uint32_t s = 0; s < 6; ++s) {
        const float ox = rand01(s, 1, 59), oy = rand01(s, 2, 59);
        const float ang = rand01(s, 3, 59) * math::kPi;
        // Offset to the nearest copy of the scratch's centre, so a scratch leaving one edge enters
        // at the other: u = 0.95 with ox = 0.05 gives -0.1, not 0.9. The half-length of 0.2 ends
        // well before the jump at 0.5.
        const float dx = fract(u - ox + 0.5f) - 0.5f, dy = fract(v - oy + 0.5f) - 0.5f;
        const float along = dx * std::cos(ang) + dy * std::sin(ang);
        const float across = -dx * std::sin(ang) + dy * std::cos(ang);
        if (std::abs(along) < 0.2f && std::abs(across) * 256 < 0.6f) k *= 1.18f;
    }
    return {k * r, k * g, k * b, 0.5f + 0.2f * brushed - 0.2f * rust};
}

// Square tiles, four to a tile, with grout and a little bevel.
Rgbh tiles(float u, float v) {
    const float tu = fract(u * 4), tv = fract(v * 4);
    const auto ix = static_cast<std::uint32_t>(u * 4), iy = static_cast<std::uint32_t>(v * 4);
    const float edge = std::min(std::min(tu, 1 - tu), std::min(tv, 1 - tv)) * 64;  // pixels
    const float tone = 0.86f + 0.14f * rand01(ix, iy, 61);
    const float glaze = 0.95f + 0.05f * tiling_noise(u * 32, v * 32, 32, 67);
    if (edge < 1.6f) {
        // The grout darker than the glaze but of its hue, so the pattern needs one look-up.
        const float dirt = 0.45f + 0.15f * tiling_noise(u * 64, v * 64, 64, 71);
        return {dirt, dirt, dirt * 0.98f, 0.1f};
    }
    // Rises from 0 at the grout to 1 at 4.6 pixels from the tile's edge.
    const float bevel = std::min(1.0f, (edge - 1.6f) / 3);
    const float k = tone * glaze * (0.85f + 0.15f * bevel);
    return {k, k, k * 0.98f, 0.3f + 0.7f * bevel};
}

// The clamp matters because painters overshoot 1, as bright scratches on metal can, and a larger
// number would not fit the byte.
std::uint8_t byte(float x) {
    return static_cast<std::uint8_t>(std::lround(math::clamp01(x) * 255.0f));
}

}  // namespace

// Blends the four hashed corners of the cell around the point. Corners wrap, so with period 8 the
// point 7.5 lies between corners 7 and 0. Floor, rather than a plain cast, finds the right cell
// for negative coordinates too. A period below 1 counts as 1, which makes the noise constant.
float tiling_noise(float x, float y, int period, std::uint32_t seed) {
    const int p = std::max(1, period);
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = smooth(x - fx), ty = smooth(y - fy);
    auto at = [&](int i, int j) {
        return rand01(static_cast<std::uint32_t>(wrap(i, p)),
                      static_cast<std::uint32_t>(wrap(j, p)), seed);
    };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return math::lerp(math::lerp(a, b, tx), math::lerp(c, d, tx), ty);
}

// The painters' line widths assume 256 pixels; at another size they keep their share of the tile,
// not their pixel width.
TextureImage make_texture(Texture kind, int size) {
    TextureImage img;
    img.size = std::max(1, size);
    img.rgba.resize(static_cast<size_t>(img.size) * img.size * 4);
    for (int y = 0; y < img.size; ++y) {
        for (int x = 0; x < img.size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(img.size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(img.size);
            // Texture::None keeps this: white, which leaves a multiplied colour unchanged, at one
            // even height.
            Rgbh c{1, 1, 1, 0.5f};
            switch (kind) {
                case Texture::Wood:
                    c = wood(u, v);
                    break;
                case Texture::Wallpaper:
                    c = wallpaper(u, v);
                    break;
                case Texture::Concrete:
                    c = concrete(u, v);
                    break;
                case Texture::Metal:
                    c = metal(u, v);
                    break;
                case Texture::Tiles:
                    c = tiles(u, v);
                    break;
                case Texture::None:
                    break;
            }
            std::uint8_t* px = &img.rgba[(static_cast<size_t>(y) * img.size + x) * 4];
            px[0] = byte(c.r);
            px[1] = byte(c.g);
            px[2] = byte(c.b);
            px[3] = byte(c.h);
        }
    }
    return img;
}

namespace {

// The height at a point between pixels, the way a linear filter reads it, wrapping around.
float height_between(const TextureImage& img, float x, float y) {
    const int n = img.size;
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    auto at = [&](int i, int j) {
        return static_cast<float>(
                   img.rgba[(static_cast<size_t>(wrap(j, n)) * n + wrap(i, n)) * 4 + 3]) /
               255.0f;
    };
    // Whole coordinates are the pixels themselves, so there is no half-pixel shift, and the blend
    // is linear where tiling_noise eases it.
    const float tx = x - fx, ty = y - fy;
    return math::lerp(math::lerp(at(x0, y0), at(x0 + 1, y0), tx),
                      math::lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx), ty);
}

// A rise of 0.25 becomes 192. Rises beyond half the full height are cut off at 1 or 255 (going
// down, 0 is reached just past that).
std::uint8_t slope_byte(float rise) {
    return static_cast<std::uint8_t>(
        std::clamp(std::lround(128.0f + rise * kReliefSlopeScale), 0L, 255L));
}

}  // namespace

TextureImage relief_image(const TextureImage& pattern) {
    constexpr float kStep = 1.5f;  // pixels: wide enough to see a groove two pixels across
    TextureImage out;
    out.size = pattern.size;
    out.rgba.resize(pattern.rgba.size());
    for (int y = 0; y < pattern.size; ++y)
        for (int x = 0; x < pattern.size; ++x) {
            const size_t i = (static_cast<size_t>(y) * pattern.size + x) * 4;
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const float here = height_between(pattern, fx, fy);
            out.rgba[i] = std::max({pattern.rgba[i], pattern.rgba[i + 1], pattern.rgba[i + 2]});
            // At 1.5 pixels this reads the mean of the next two pixels. Wrapping makes the last
            // column compare with the first, so the slopes tile as well.
            out.rgba[i + 1] = slope_byte(height_between(pattern, fx + kStep, fy) - here);
            out.rgba[i + 2] = slope_byte(height_between(pattern, fx, fy + kStep) - here);
            out.rgba[i + 3] = pattern.rgba[i + 3];
        }
    return out;
}

// RELIEF must be at least as large as PATTERN, whose size drives both loops. TINT is left alone
// for a black or empty pattern but is already overwritten when a later check returns false.
bool single_tint(const TextureImage& pattern, const TextureImage& relief, Vec3& tint,
                 int tolerance) {
    double channel[3] = {0, 0, 0}, brightness = 0;
    for (size_t i = 0; i + 3 < pattern.rgba.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) channel[c] += pattern.rgba[i + c];
        brightness += relief.rgba[i];
    }
    if (brightness <= 0) return false;
    // Total channel over total brightness, so bright pixels weigh more: (100, 80, 60) and (200,
    // 160, 120) give 300, 240 and 180 over 300, a tint of 1, 0.8, 0.6.
    tint = Vec3(static_cast<float>(channel[0] / brightness),
                static_cast<float>(channel[1] / brightness),
                static_cast<float>(channel[2] / brightness));
    // Rounding and the odd pixel clipped at full brightness stay within the tolerance on the
    // whole; a hue of its own somewhere (rust, say) does not.
    double off = 0;
    for (size_t i = 0; i + 3 < pattern.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) {
            const float guess = static_cast<float>(relief.rgba[i]) * tint[static_cast<int>(c)];
            const float error = std::abs(guess - static_cast<float>(pattern.rgba[i + c]));
            if (error > static_cast<float>(4 * tolerance)) return false;
            off += error;
        }
    // Alpha is left out of the count. With a tolerance of 2 the mean error may reach 0.5 and a
    // single one 8.
    return off / static_cast<double>(pattern.rgba.size() / 4 * 3) <= 0.25 * tolerance;
}

std::vector<std::vector<std::uint8_t>> mip_levels(const std::vector<std::uint8_t>& rgba, int size) {
    std::vector<std::vector<std::uint8_t>> levels{rgba};
    for (int down_size = size / 2; down_size >= 1; down_size /= 2) {
        // Valid only until the push_back below, which may move the levels, so it is taken afresh
        // on each pass.
        const std::vector<std::uint8_t>& up = levels.back();
        const int up_size = down_size * 2;
        auto at = [&](int x, int y, int ch) {
            return static_cast<int>(up[(static_cast<size_t>(y) * up_size + x) * 4 + ch]);
        };
        std::vector<std::uint8_t> down(static_cast<size_t>(down_size) * down_size * 4);
        for (int y = 0; y < down_size; ++y)
            for (int x = 0; x < down_size; ++x)
                for (int ch = 0; ch < 4; ++ch) {
                    const int sum = at(2 * x, 2 * y, ch) + at(2 * x + 1, 2 * y, ch) +
                                    at(2 * x, 2 * y + 1, ch) + at(2 * x + 1, 2 * y + 1, ch);
                    // Adding 2 rounds to nearest: 10, 11, 11, 11 sum to 43 and give 11, where
                    // plain division would give 10 and darken each level a little more.
                    down[(static_cast<size_t>(y) * down_size + x) * 4 + ch] =
                        static_cast<std::uint8_t>((sum + 2) / 4);
                }
        levels.push_back(std::move(down));
    }
    return levels;
}

}  // namespace hh
