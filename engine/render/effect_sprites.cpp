#include "engine/render/effect_sprites.h"

#include <cmath>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/render/particles.h"

namespace hh {

namespace {

void add_quad(std::vector<EffectVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 color) {
    for (const Vec3& p : {a, b, c, a, c, d}) out.push_back({p, {0, 0}, color});
}

Vec3 line_point(const LineRenderer& line, size_t i) {
    return line.use_world_space ? line.points[i] : line.object().transform_point(line.points[i]);
}

class Billboards {
  public:
    explicit Billboards(const CameraView& view)
        : right_(view.rotation * Vec3{1, 0, 0}), up_(view.rotation * Vec3{0, 1, 0}) {}
    void add(std::vector<EffectVertex>& out, Vec3 c, float size, Vec4 color) const {
        const Vec3 r = right_ * (size * 0.5f), v = up_ * (size * 0.5f);
        const size_t first = out.size();
        add_quad(out, c - r - v, c + r - v, c + r + v, c - r + v, color);
        const Vec2 uvs[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 6; ++i) out[first + static_cast<size_t>(i)].uv = uvs[i];
    }

  private:
    Vec3 right_, up_;
};

void add_particles(RenderRegistry& registry, const Billboards& board, double now, DrawList& list) {
    std::vector<Particle> live;
    for (const auto& entry : registry.particles().entries()) {
        const ParticleSystem& ps = *entry.component;
        if (!RenderRegistry::shown(ps.object())) continue;
        ps.live_particles_at(now, live);
        for (const Particle& p : live) {
            const Vec4 c{p.color.r, p.color.g, p.color.b, p.color.a};
            board.add(ps.additive ? list.glow : list.soft, p.position, p.size, c);
        }
        list.stats.particles += static_cast<int>(live.size());
    }
}

// Lamps glow a little in the dusty air; walls in front still hide the glow.
void add_lamp_glows(const CameraView& view, const Billboards& board, DrawList& list) {
    for (const SceneLight& l : list.lights) {
        const float dist = glm::length(l.position - view.position);
        if (dist < 0.3f) continue;
        const Vec3 toward = (view.position - l.position) / dist;
        const float size = 0.5f + 0.06f * l.range;
        const Vec3 lin = l.color;
        const Vec3 srgb{std::sqrt(lin.x), std::sqrt(lin.y), std::sqrt(lin.z)};
        const float k = l.spot ? 0.12f : 0.22f;
        board.add(list.glow, l.position + toward * 0.25f, size, Vec4(srgb * k, 1));
    }
}

void add_lines(RenderRegistry& registry, const CameraView& view, DrawList& list) {
    for (const auto& entry : registry.lines().entries()) {
        const LineRenderer& lr = *entry.component;
        if (!lr.enabled || lr.points.size() < 2 || !RenderRegistry::shown(lr.object())) continue;
        const Vec4 c{lr.color.r, lr.color.g, lr.color.b, lr.color.a};
        for (size_t i = 0; i + 1 < lr.points.size(); ++i) {
            const Vec3 a = line_point(lr, i), b = line_point(lr, i + 1);
            Vec3 side = glm::cross(b - a, view.position - (a + b) * 0.5f);
            if (glm::length(side) < 1e-8f) continue;
            side = glm::normalize(side);
            for (auto [out, w, col] :
                 {std::tuple{&list.lines_core, lr.width, c},
                  std::tuple{&list.lines_glow, lr.width * 5, c * Vec4(0.35f, 0.35f, 0.35f, 1)}}) {
                const Vec3 s = side * (w * 0.5f);
                const size_t first = out->size();
                add_quad(*out, a - s, b - s, b + s, a + s, col);
                const Vec2 uvs[6] = {{0, -1}, {1, -1}, {1, 1}, {0, -1}, {1, 1}, {0, 1}};
                for (int k = 0; k < 6; ++k) (*out)[first + static_cast<size_t>(k)].uv = uvs[k];
            }
        }
    }
}

}  // namespace

void add_effect_sprites(RenderRegistry& registry, const CameraView& view, double now,
                        DrawList& list) {
    const Billboards board(view);
    add_particles(registry, board, now, list);
    add_lamp_glows(view, board, list);
    add_lines(registry, view, list);
}

}  // namespace hh
