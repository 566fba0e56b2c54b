#pragma once

// The forward renderer of the scene graph: mesh renderers lit by the few lights that reach them,
// the scene's ambient light and fog, procedural surfaces, line renderers, sprite particles and
// the glow of lamps in dusty air. Walls, floors and other solid boxes that never move are baked
// into batches per material and floor cell, drawn near to far. Draws into whatever framebuffer is
// bound.

#include <array>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "app/baked_lighting.h"
#include "app/gl_shader.h"
#include "engine/render/occlusion_buffer.h"
#include "engine/render/projection.h"
#include "engine/render/render_components.h"

namespace hh {

class Log;
class Scene;
struct BakedVertex;
struct PaintedPatterns;

class WorldRenderer {
  public:
    // The nearest few lights shade each object; the shader has room for eight.
    static constexpr int kMaxLightsPerObject = 6;
    // A box this wide and high (metres, its two larger sides) hides what is behind it.
    static constexpr float kOccluderSide = 0.5f;
    // A baked batch covers one cell of the floor plan (about a small room: finer cells are
    // left out behind walls more often), so it may take all the shader holds.
    static constexpr int kShaderLights = 8;
    static constexpr float kBakeCellSize = 3;
    // Baked faces are lit at their vertices, so they are cut this fine for the light to follow;
    // faces far from every lamp as coarse as the second.
    static constexpr float kBakeGridSize = 1;
    static constexpr float kBakeCoarsestGridSize = 2;

    explicit WorldRenderer(Log& log);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    bool init(GlFlavour flavour);
    // The scene through its main camera, on a framebuffer of SIZE pixels; without a camera
    // only the clear colour.
    void render(const Scene& scene, Vec2 size, double seconds);

    struct Stats {
        int objects_drawn = 0;     // one by one
        int batches_drawn = 0;     // baked
        int batch_lights = 0;      // lights summed over the baked batches drawn
        int objects_culled = 0;    // outside the view
        int objects_occluded = 0;  // in the view, behind walls
        int batches_occluded = 0;
        int batches_relit = 0;  // their vertices' light summed again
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
    struct Uniforms;
    struct EffectUniforms;
    struct LitProgram;
    // Plain colour; a pattern of many hues without relief; a pattern of one hue, with or without
    // relief; a pattern of many hues with relief.
    static constexpr int kSurfaceKinds = 4;
    struct BakedBatch;
    struct StaticMember;
    struct FrameState {
        Mat4 view_proj{1};
        Vec3 camera{0, 0, 0}, ambient{0, 0, 0}, fog_color{0, 0, 0};
        Vec2 fog{0, 0}, screen{0, 0};
        float time = 0;
    };

    GpuMesh upload(const MeshData& mesh) const;
    void free_mesh(GpuMesh& m) const;
    const GpuMesh* mesh_for(const MeshRenderer& r);
    void prune_custom_meshes();
    void make_textures();
    // Uploads the painted patterns the first time a surface shows one.
    void ensure_patterns();
    void collect_lights(const Scene& scene, std::vector<LightData>& out) const;
    // Switches to the shader for drawing M, baked or not.
    // With SPOTS, the shader that adds the spot lights, built the first time one is needed.
    const Uniforms& use(bool baked, const Material& m, bool spots);
    std::unique_ptr<LitProgram> build_lit(bool baked, int surface, bool spots) const;
    const LitProgram* lit_program(bool baked, int surface, bool spots);
    static size_t lit_index(bool baked, int surface, bool spots);
    static bool any_spot(const std::vector<int>& picked, const std::vector<LightData>& lights);
    int surface_of(const Material& m) const;
    void draw_meshes(const std::vector<DrawItem>& items, const std::vector<LightData>& lights,
                     bool transparent);
    void draw_baked(const std::vector<const BakedBatch*>& batches,
                    const std::vector<LightData>& lights);
    void pick_lights(const Vec3& lo, const Vec3& hi, const std::vector<LightData>& lights,
                     size_t limit, std::vector<int>& picked) const;
    void set_lights(const Uniforms& u, const std::vector<int>& picked,
                    const std::vector<LightData>& lights) const;
    void set_material(const Uniforms& u, const Material& m) const;
    void set_frame_uniforms(const Uniforms& u, const FrameState& f) const;
    void set_opaque_state() const;
    void warm_up_next_program();
    void refresh_baked(const Scene& scene, std::vector<StaticMember>& candidates);
    void rebuild_baked(const std::vector<StaticMember>& members, const std::vector<Vec3>& lamps);
    void upload_baked(const std::vector<BakedVertex>& vertices,
                      const std::vector<unsigned>& indices);
    // Sums the point lights at B's vertices again when the lights reaching it changed.
    void relight_if_changed(BakedBatch& b, const std::vector<LightData>& lights);
    void draw_effects(const Scene& scene, const CameraView& view,
                      const std::vector<LightData>& lights, double seconds);
    void flush_effects(std::vector<EffectVertex>& verts, bool additive, int mode);

    Log& log_;
    GlFlavour flavour_ = GlFlavour::Desktop33;
    // Lit shaders by lit_index(); those with spots only once a spot shows.
    std::array<std::unique_ptr<LitProgram>, 2 * kSurfaceKinds * 2> lit_;
    std::array<bool, 2 * kSurfaceKinds * 2> lit_tried_{};
    FrameState frame_state_;  // this frame's, for a shader built halfway through it
    unsigned current_program_ = 0;
    size_t warmed_up_ = 0;  // lit shaders drawn with once
    ShaderProgram effects_;
    GpuMesh primitives_[5];
    struct CustomMesh {
        std::shared_ptr<const MeshData> data;  // kept alive while it is cached
        GpuMesh gpu;
    };
    std::map<const MeshData*, CustomMesh> custom_;
    unsigned textures_ = 0;  // one layer a pattern
    unsigned relief_ = 0;    // one layer a pattern: brightness, slopes, height
    std::array<float, 5> texture_gain_{1, 1, 1, 1, 1};  // brings each pattern's mean to 1
    std::array<Vec3, 5> tint_{};                        // colour = brightness * tint
    std::array<bool, 5> one_tint_{};                    // relief_ is the whole pattern
    std::future<std::shared_ptr<const PaintedPatterns>> painting_;  // from init until uploaded
    bool patterns_ready_ = false;
    unsigned effects_vao_ = 0, effects_vbo_ = 0;
    long long frame_ = 0;
    Stats stats_;
    OcclusionBuffer occlusion_;
    std::unique_ptr<EffectUniforms> fx_;

    GpuMesh baked_mesh_;                     // every batch's vertices in one buffer
    unsigned baked_light_vbo_ = 0;           // and the point lights' share at each
    std::vector<LitVertex> baked_vertices_;  // kept to light them again
    std::vector<VertexLight> relit_;
    std::vector<PackedVertexLight> packed_;
    std::vector<PointLight> lights_now_;  // a batch's, this frame
    std::vector<BakedBatch> baked_;
    std::vector<Material> baked_materials_;
    std::vector<StaticMember> baked_members_;  // what the batches were made from
    std::set<const MeshRenderer*> moved_;      // left out of baking for good
    int baked_scene_load_ = -1;
    bool baked_dirty_ = true;
};

}  // namespace hh
