#pragma once

// The point lights' share at each vertex of the still surfaces, summed on the CPU when the lights
// that reach a batch change (most never do), so the vertex shader only passes it on. A software
// rasteriser runs vertex shaders on one thread; the pixels' work spreads over all of them.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/static_batching.h"

namespace hh {

struct PointLight {
    Vec3 position{0, 0, 0};
    float inv_range = 1;
    Vec3 color{0, 0, 0};  // linear, times intensity

    bool operator==(const PointLight&) const = default;
};

// What the pixels of a baked face need from the point lights at one vertex.
struct VertexLight {
    Vec3 diffuse{0, 0, 0};
    // The lights as if they came from one: the direction they come from, weighted by how much
    // each lights the vertex (unit length, or the normal where no light reaches). The pixels
    // take the highlight from it, and lean the diffuse light with the relief by it.
    Vec3 spec_dir{0, 0, 0};
};

// A baked vertex as lighting needs it, kept on the CPU for as long as its batch is drawn: where it
// is, and its face's normal a byte a component, far finer than light changes across a face.
struct LitVertex {
    Vec3 position{0, 0, 0};
    std::array<std::int8_t, 3> normal{};

    static LitVertex of(const BakedVertex& v);
};

// A VertexLight as the vertex shader reads it: its six numbers as half floats.
struct PackedVertexLight {
    std::array<std::uint16_t, 6> halves{};

    static PackedVertexLight of(const VertexLight& light);
};

// Light of LIGHTS at COUNT vertices of VERTICES from FIRST on, into OUT (resized to COUNT).
void light_vertices(const std::vector<LitVertex>& vertices, size_t first, size_t count,
                    const std::vector<PointLight>& lights, std::vector<VertexLight>& out);

}  // namespace hh
