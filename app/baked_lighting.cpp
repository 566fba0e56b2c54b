#include "app/baked_lighting.h"

#include <algorithm>
#include <cmath>

namespace hh {

namespace {

VertexLight light_one(const BakedVertex& v, const std::vector<PointLight>& lights) {
    VertexLight out;
    Vec3 spec_dir = v.normal * 1e-8f;
    for (const PointLight& light : lights) {
        Vec3 l = light.position - v.position;
        const float d2 = glm::dot(l, l);
        const float inv_d = 1.0f / std::sqrt(std::max(d2, 1e-8f));
        const float r = d2 * inv_d * light.inv_range;
        l *= inv_d;
        const float ndl = glm::dot(v.normal, l);
        if (ndl < 0) continue;  // the light is behind the face
        // Falls off with distance but still reaches the walls of a room; zero at the range.
        const float window = std::clamp(1.0f - r * r * r * r, 0.0f, 1.0f);
        const Vec3 lc = light.color * (window * window / (1.0f + 10.0f * r * r));
        out.diffuse += lc * ndl;
        out.diffuse_t += lc * glm::dot(v.tangent, l);
        out.diffuse_b += lc * glm::dot(v.bitangent, l);
        spec_dir += l * glm::dot(lc * ndl, Vec3{0.3f, 0.6f, 0.1f});
    }
    out.spec_dir = glm::normalize(spec_dir);
    return out;
}

}  // namespace

void light_vertices(const std::vector<BakedVertex>& vertices, size_t first, size_t count,
                    const std::vector<PointLight>& lights, std::vector<VertexLight>& out) {
    out.resize(count);
    for (size_t i = 0; i < count; ++i) out[i] = light_one(vertices[first + i], lights);
}

}  // namespace hh
