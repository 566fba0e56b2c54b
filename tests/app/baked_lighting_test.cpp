#include "engine/render/baked_lighting.h"

#include <gtest/gtest.h>

#include <glm/gtc/packing.hpp>

#include <algorithm>
#include <cmath>

namespace hh {
namespace {

// A floor vertex at the origin facing up, its pattern running along x and z.
BakedVertex floor_vertex() {
    BakedVertex v;
    v.position = {0, 0, 0};
    v.normal = {0, 1, 0};
    v.tangent = {1, 0, 0};
    v.bitangent = {0, 0, 1};
    return v;
}

VertexLight lit_by(const std::vector<PointLight>& lights) {
    std::vector<VertexLight> out;
    light_vertices({LitVertex::of(floor_vertex())}, 0, 1, lights, out);
    EXPECT_EQ(out.size(), 1u);
    return out.empty() ? VertexLight{} : out[0];
}

// The falloff the lit shader uses for a light at R times its range.
float falloff(float r) {
    const float window = std::clamp(1 - r * r * r * r, 0.0f, 1.0f);
    return window * window / (1 + 10 * r * r);
}

TEST(BakedLightingTest, LightsAVertexAsTheShaderWould) {
    struct Case {
        const char* what;
        Vec3 light;
        float range;
        float expected_diffuse;  // red channel, for a light of colour (1, 1, 1)
    };
    const Case cases[] = {
        {"straight above, 2 m, range 8", {0, 2, 0}, 8, falloff(2.0f / 8)},
        {"above and aside: leans with the angle",
         {2, 2, 0},
         8,
         falloff(std::sqrt(8.0f) / 8) * (2 / std::sqrt(8.0f))},
        {"beyond its range", {0, 9, 0}, 8, 0},
        {"under the floor", {0, -2, 0}, 8, 0},
    };
    for (const Case& c : cases) {
        const VertexLight lit = lit_by({{c.light, 1 / c.range, {1, 1, 1}}});
        EXPECT_NEAR(lit.diffuse.x, c.expected_diffuse, 1e-5f) << c.what;
        EXPECT_NEAR(glm::length(lit.spec_dir), 1, 1e-4f) << c.what;
    }
}

TEST(BakedLightingTest, TheLightsMeanDirectionFollowsThem) {
    // A light off along +x, 45 degrees up: it comes from there.
    const VertexLight aside = lit_by({{{2, 2, 0}, 1.0f / 8, {1, 1, 1}}});
    EXPECT_NEAR(aside.spec_dir.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(aside.spec_dir.z, 0, 1e-6f);

    // Two equal lights either side: the highlight comes from straight above.
    const VertexLight both =
        lit_by({{{2, 2, 0}, 1.0f / 8, {1, 1, 1}}, {{-2, 2, 0}, 1.0f / 8, {1, 1, 1}}});
    EXPECT_NEAR(both.spec_dir.y, 1, 1e-4f);
    EXPECT_NEAR(both.diffuse.x, 2 * aside.diffuse.x, 1e-5f);

    // As the vertex shader reads it: half floats, the diffuse light and then the direction.
    const PackedVertexLight packed = PackedVertexLight::of(both);
    EXPECT_NEAR(glm::unpackHalf1x16(packed.halves[0]), both.diffuse.x, 1e-3f);
    EXPECT_NEAR(glm::unpackHalf1x16(packed.halves[4]), both.spec_dir.y, 1e-3f);

    // No light at all: dark, and the highlight's direction is the normal.
    const VertexLight none = lit_by({});
    EXPECT_EQ(none.diffuse, Vec3(0));
    EXPECT_NEAR(none.spec_dir.y, 1, 1e-4f);
}

}  // namespace
}  // namespace hh
