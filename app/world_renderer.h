#pragma once

// The forward renderer of the scene graph: mesh renderers lit by the nearest few lights, the
// scene's ambient light and fog, procedural surfaces, line renderers, sprite particles and the
// glow of lamps in dusty air. Draws into whatever framebuffer is bound.

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "app/gl_shader.h"
#include "engine/render/projection.h"
#include "engine/render/render_components.h"

namespace hh {

class Log;
class Scene;

class WorldRenderer {
  public:
    // The nearest few lights shade each object; the shader has room for eight.
    static constexpr int kMaxLightsPerObject = 6;

    explicit WorldRenderer(Log& log);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    bool init(GlFlavour flavour);
    // The scene through its main camera, on a framebuffer of SIZE pixels; without a camera
    // only the clear colour.
    void render(const Scene& scene, Vec2 size, double seconds);

    struct Stats {
        int objects_drawn = 0;
        int objects_culled = 0;
        int lights = 0;
        int particles = 0;
    };
    const Stats& stats() const { return stats_; }

    struct EffectVertex {
        Vec3 position;
        Vec2 uv;
        Vec4 color;
    };

  private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int index_count = 0;
        Vec3 bounds_min{0, 0, 0}, bounds_max{0, 0, 0};
    };
    struct LightData;
    struct DrawItem;

    GpuMesh upload(const MeshData& mesh) const;
    void free_mesh(GpuMesh& m) const;
    const GpuMesh* mesh_for(const MeshRenderer& r);
    void prune_custom_meshes();
    void make_textures();
    void ensure_pattern(int layer);
    void collect_lights(const Scene& scene, std::vector<LightData>& out) const;
    void draw_meshes(const std::vector<DrawItem>& items, const std::vector<LightData>& lights,
                     bool transparent);
    void pick_lights(const Vec3& lo, const Vec3& hi, const std::vector<LightData>& lights,
                     std::vector<int>& picked) const;
    void draw_effects(const Scene& scene, const CameraView& view,
                      const std::vector<LightData>& lights, double seconds);
    void flush_effects(std::vector<EffectVertex>& verts, bool additive, int mode);

    Log& log_;
    GlFlavour flavour_ = GlFlavour::Desktop33;
    ShaderProgram lit_, effects_;
    GpuMesh primitives_[5];
    struct CustomMesh {
        std::shared_ptr<const MeshData> data;  // kept alive while it is cached
        GpuMesh gpu;
    };
    std::map<const MeshData*, CustomMesh> custom_;
    unsigned textures_ = 0;                             // one layer a pattern
    std::array<float, 5> texture_gain_{1, 1, 1, 1, 1};  // brings each pattern's mean to 1
    std::array<bool, 5> texture_ready_{};
    unsigned effects_vao_ = 0, effects_vbo_ = 0;
    long long frame_ = 0;
    Stats stats_;
    struct Uniforms;
    std::unique_ptr<Uniforms> u_;
};

}  // namespace hh
