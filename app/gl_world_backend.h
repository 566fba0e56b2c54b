#pragma once

// The world's half that speaks OpenGL (desktop 3.3 or ES 3.0): it turns a finished draw list into
// calls, and keeps what lives on the GPU (shaders, meshes, the surface patterns, the baked
// geometry and its light). It decides nothing about what is seen. Draws into whatever
// framebuffer is bound.

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "app/gl_shader.h"
#include "app/gl_surface_patterns.h"
#include "engine/render/draw_list.h"

namespace hh {

class Log;

class GlWorldBackend {
  public:
    // What the lit shaders hold of the lights.
    static constexpr int kShaderLights = 8;

    explicit GlWorldBackend(Log& log);
    ~GlWorldBackend();
    GlWorldBackend(const GlWorldBackend&) = delete;
    GlWorldBackend& operator=(const GlWorldBackend&) = delete;

    bool init(GlFlavour flavour);
    // LIST on a framebuffer of SIZE pixels.
    void draw(const DrawList& list, Vec2 size);

  private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int index_count = 0;
    };
    struct Uniforms;
    struct EffectUniforms;
    struct LitProgram;
    // Plain colour; a pattern of many hues without relief; a pattern of one hue, with or without
    // relief; a pattern of many hues with relief.
    static constexpr int kSurfaceKinds = 4;
    static constexpr size_t kLitPrograms = 2 * kSurfaceKinds * 2;

    GpuMesh upload(const MeshData& mesh) const;
    void free_mesh(GpuMesh& m) const;
    const GpuMesh* mesh_for(const MeshRenderer& r);
    void prune_custom_meshes();
    // Switches to the shader for drawing M, baked or not.
    // With SPOTS, the shader that adds the spot lights, built the first time one is needed.
    const Uniforms& use(bool baked, const Material& m, bool spots);
    std::unique_ptr<LitProgram> build_lit(bool baked, int surface, bool spots) const;
    const LitProgram* lit_program(bool baked, int surface, bool spots);
    static size_t lit_index(bool baked, int surface, bool spots);
    int surface_of(const Material& m) const;
    void draw_meshes(const DrawList& list);
    void draw_baked(const DrawList& list);
    void set_lights(const Uniforms& u, const DrawList& list, LightSpan span) const;
    void set_material(const Uniforms& u, const Material& m) const;
    void set_frame_uniforms(const Uniforms& u, const FrameLook& f) const;
    void set_opaque_state() const;
    void set_see_through_state() const;
    void prepare_next_program();
    void upload_baked(const std::vector<BakedVertex>& vertices,
                      const std::vector<unsigned>& indices);
    void upload_relit(const DrawList& list) const;
    void draw_effects(const DrawList& list);
    void flush_effects(const std::vector<EffectVertex>& verts, bool additive, int mode);

    Log& log_;
    GlFlavour flavour_ = GlFlavour::Desktop33;
    // Lit shaders by lit_index().
    std::array<std::unique_ptr<LitProgram>, kLitPrograms> lit_;
    std::array<bool, kLitPrograms> lit_tried_{};
    FrameLook look_;  // this frame's, for a shader built halfway through it
    unsigned current_program_ = 0;
    size_t prepared_ = 0;  // lit shaders built and drawn with once, in the order of need
    ShaderProgram effects_;
    GpuMesh primitives_[5];
    struct CustomMesh {
        std::shared_ptr<const MeshData> data;  // kept alive while it is cached
        GpuMesh gpu;
    };
    std::map<const MeshData*, CustomMesh> custom_;
    GlSurfacePatterns patterns_;
    unsigned effects_vao_ = 0, effects_vbo_ = 0;
    long long frame_ = 0;
    std::unique_ptr<EffectUniforms> fx_;

    GpuMesh baked_mesh_;            // every batch's vertices in one buffer
    unsigned baked_light_vbo_ = 0;  // and the point lights' share at each
};

}  // namespace hh
