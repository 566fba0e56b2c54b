#include "engine/render/baked_lighting.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/packing.hpp>

namespace hh {

namespace {

std::array<std::int8_t, 3> to_bytes(const Vec3& unit) {
    std::array<std::int8_t, 3> out{};
    for (int i = 0; i < 3; ++i)
        out[static_cast<size_t>(i)] =
            static_cast<std::int8_t>(std::lround(std::clamp(unit[i], -1.0f, 1.0f) * 127.0f));
    return out;
}

Vec3 from_bytes(const std::array<std::int8_t, 3>& b) {
    const Vec3 v{b[0], b[1], b[2]};
    const float length = glm::length(v);
    return length > 0 ? v / length : v;
}

VertexLight light_one(const Vec3& position, const Vec3& normal,
                      const std::vector<PointLight>& lights) {
    VertexLight out;
    Vec3 spec_dir = normal * 1e-8f;
    for (const PointLight& light : lights) {
        Vec3 l = light.position - position;
        const float d2 = glm::dot(l, l);
        const float inv_d = 1.0f / std::sqrt(std::max(d2, 1e-8f));
        const float r = d2 * inv_d * light.inv_range;
        l *= inv_d;
        const float ndl = glm::dot(normal, l);
        if (ndl < 0) continue;  // the light is behind the face
        // Falls off with distance but still reaches the walls of a room; zero at the range.
        const float window = std::clamp(1.0f - r * r * r * r, 0.0f, 1.0f);
        const Vec3 lc = light.color * (window * window / (1.0f + 10.0f * r * r));
        out.diffuse += lc * ndl;
        spec_dir += l * glm::dot(lc * ndl, Vec3{0.3f, 0.6f, 0.1f});
    }
    out.spec_dir = glm::normalize(spec_dir);
    return out;
}

}  // namespace

LitVertex LitVertex::of(const BakedVertex& v) {
    LitVertex out;
    out.position = v.position;
    out.normal = to_bytes(v.normal);
    return out;
}

PackedVertexLight PackedVertexLight::of(const VertexLight& light) {
    PackedVertexLight out;
    const Vec3* parts[2] = {&light.diffuse, &light.spec_dir};
    for (size_t p = 0; p < 2; ++p)
        for (int i = 0; i < 3; ++i)
            out.halves[p * 3 + static_cast<size_t>(i)] = glm::packHalf1x16((*parts[p])[i]);
    return out;
}

void light_vertices(const std::vector<LitVertex>& vertices, size_t first, size_t count,
                    const std::vector<PointLight>& lights, std::vector<VertexLight>& out) {
    out.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const LitVertex& v = vertices[first + i];
        out[i] = light_one(v.position, from_bytes(v.normal), lights);
    }
}

}  // namespace hh
