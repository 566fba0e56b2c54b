#pragma once

// The surface patterns, painted in code at start: no image files. Each picture tiles
// seamlessly and covers one world unit at a material's texture scale of 1. The colour channels
// multiply the material's colour; alpha is the surface height the renderer shades relief from.

#include <cstdint>
#include <vector>

#include "engine/render/render_components.h"

namespace hh {

struct TextureImage {
    int size = 0;                    // square, pixels
    std::vector<std::uint8_t> rgba;  // rows from v = 0 up
};

TextureImage make_texture(Texture kind, int size = 256);

// A square RGBA picture of SIZE pixels (a power of two) and its smaller levels down to one
// pixel, each pixel the mean of four: mipmaps made once, off the renderer.
std::vector<std::vector<std::uint8_t>> mip_levels(const std::vector<std::uint8_t>& rgba, int size);

// The relief of a pattern worked out once: R its brightness (the brightest colour channel), G and
// B how much higher the surface is 1.5 pixels further along u and along v (128 is level, one
// step a 254th of the full height), A the height. A shader reads colour and relief in one look-up.
TextureImage relief_image(const TextureImage& pattern);

// The fixed colour that the brightness of RELIEF times it gives back PATTERN's colours, channel
// by channel; false when the colours are off by more than a quarter of TOLERANCE (of 255) on
// average or any is off by four times it: a pattern whose hue varies.
bool single_tint(const TextureImage& pattern, const TextureImage& relief, Vec3& tint,
                 int tolerance = 2);

// How far a relief picture's G and B bytes stand from level ground, per unit of height.
constexpr float kReliefSlopeScale = 254.0f;

// Noise that repeats every PERIOD lattice cells, 0..1.
float tiling_noise(float x, float y, int period, std::uint32_t seed);

}  // namespace hh
