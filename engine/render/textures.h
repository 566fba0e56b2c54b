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

// Noise that repeats every PERIOD lattice cells, 0..1.
float tiling_noise(float x, float y, int period, std::uint32_t seed);

}  // namespace hh
