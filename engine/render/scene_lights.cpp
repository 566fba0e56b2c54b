#include "engine/render/scene_lights.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace hh {

Vec3 to_linear(const Color& c) {
    auto lin = [](float x) { return std::max(x, 0.0f) * std::max(x, 0.0f); };
    return {lin(c.r), lin(c.g), lin(c.b)};
}

bool scene_light_of(const Light& l, SceneLight& d) {
    if (!l.enabled || l.intensity <= 0 || l.range <= 0) return false;
    d.position = l.object().position();
    d.range = l.range;
    d.color = to_linear(l.color) * l.intensity;
    d.spot = l.kind == Light::Kind::Spot;
    d.direction = l.object().forward();
    d.cos_outer = std::cos(math::clamp(l.spot_angle, 1.0f, 179.0f) * 0.5f * math::kDeg2Rad);
    d.strength = l.intensity;
    return true;
}

void pick_lights(const Vec3& lo, const Vec3& hi, const std::vector<SceneLight>& lights,
                 size_t limit, std::vector<std::pair<float, int>>& ranked,
                 std::vector<int>& picked) {
    // Only lights whose range reaches the bounds, ranked by how strongly each lights their
    // nearest point, so a long floor still gets the lamp at its far end.
    ranked.clear();
    for (size_t i = 0; i < lights.size(); ++i) {
        const SceneLight& l = lights[i];
        const Vec3 nearest = glm::clamp(l.position, lo, hi);
        const float d = glm::length(nearest - l.position);
        if (d >= l.range) continue;
        const float r = d / l.range;
        ranked.push_back({l.strength * (1 - r) * (1 - r) / (1 + 10 * r * r), static_cast<int>(i)});
    }
    const size_t n = std::min(ranked.size(), limit);
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<long>(n), ranked.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    picked.clear();
    for (size_t i = 0; i < n; ++i) picked.push_back(ranked[i].second);
}

}  // namespace hh
