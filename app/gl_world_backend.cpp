#include "app/gl_world_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iterator>

#include <glm/gtc/type_ptr.hpp>

#include "app/world_shaders.h"
#include "engine/log/log.h"
#include "engine/render/primitives.h"
#include "engine/render/render_front_end.h"

namespace hh {

static_assert(GlWorldBackend::kShaderLights >= RenderFrontEnd::kMaxLightsPerBatch &&
                  GlWorldBackend::kShaderLights >= RenderFrontEnd::kMaxLightsPerObject,
              "the lit shaders hold fewer lights than the front end picks");

namespace {

bool any_spot(const DrawList& list, LightSpan span) {
    for (int i = span.first; i < span.first + span.count; ++i)
        if (list.lights[static_cast<size_t>(list.picked[static_cast<size_t>(i)])].spot) return true;
    return false;
}

}  // namespace

// Where one lit program keeps its uniforms; -1 for the ones it lacks.
struct GlWorldBackend::Uniforms {
    int model, view_proj, normal_matrix, object_scale, color, emission, layer, tex_scale, shininess,
        bump, tex_gain, textures, relief, tint, camera, ambient, fog_color, fog, screen, time,
        light_count, light_pos, light_color, light_spot, spot_start;

    static Uniforms of(const ShaderProgram& p) {
        Uniforms u{};
        u.model = p.uniform("u_model");
        u.view_proj = p.uniform("u_view_proj");
        u.normal_matrix = p.uniform("u_normal_matrix");
        u.object_scale = p.uniform("u_object_scale");
        u.color = p.uniform("u_color");
        u.emission = p.uniform("u_emission");
        u.layer = p.uniform("u_layer");
        u.tex_scale = p.uniform("u_tex_scale");
        u.shininess = p.uniform("u_shininess");
        u.bump = p.uniform("u_bump");
        u.tex_gain = p.uniform("u_tex_gain");
        u.textures = p.uniform("u_textures");
        u.relief = p.uniform("u_relief");
        u.tint = p.uniform("u_tint");
        u.camera = p.uniform("u_camera");
        u.ambient = p.uniform("u_ambient");
        u.fog_color = p.uniform("u_fog_color");
        u.fog = p.uniform("u_fog");
        u.screen = p.uniform("u_screen");
        u.time = p.uniform("u_time");
        u.light_count = p.uniform("u_light_count");
        u.light_pos = p.uniform("u_light_pos");
        u.light_color = p.uniform("u_light_color");
        u.light_spot = p.uniform("u_light_spot");
        u.spot_start = p.uniform("u_spot_start");
        return u;
    }
};

struct GlWorldBackend::LitProgram {
    ShaderProgram program;
    Uniforms u{};
};

struct GlWorldBackend::EffectUniforms {
    int view_proj, camera, fog, mode, additive, fog_color;
};

GlWorldBackend::GlWorldBackend(Log& log) : log_(log) {}

GlWorldBackend::~GlWorldBackend() {
    for (GpuMesh& m : primitives_) free_mesh(m);
    for (auto& [key, c] : custom_) free_mesh(c.gpu);
    free_mesh(baked_mesh_);
    if (baked_light_vbo_) glDeleteBuffers(1, &baked_light_vbo_);
    if (effects_vbo_) glDeleteBuffers(1, &effects_vbo_);
    if (effects_vao_) glDeleteVertexArrays(1, &effects_vao_);
}

std::unique_ptr<GlWorldBackend::LitProgram> GlWorldBackend::build_lit(bool baked, int surface,
                                                                      bool spots) const {
    // A software rasteriser works through both sides of every if for every pixel, so each kind
    // of surface gets a shader of its own instead of a branch.
    static const char* const kSurfaceDefines[kSurfaceKinds] = {
        "", "#define PATTERN\n", "#define PATTERN\n#define RELIEF\n#define ONE_TINT\n",
        "#define PATTERN\n#define RELIEF\n"};
    const std::string defines = std::string(baked ? "#define BAKED\n" : "") +
                                kSurfaceDefines[surface] + (spots ? "#define SPOTS\n" : "");
    auto lit = std::make_unique<LitProgram>();
    const std::string shared = defines + kHighlight;
    if (!lit->program.build(flavour_, "lit", shared + kLitVertex, shared + kLitFragment, log_))
        return nullptr;
    lit->u = Uniforms::of(lit->program);
    return lit;
}

bool GlWorldBackend::init(GlFlavour flavour) {
    flavour_ = flavour;
    // The shaders with spot lights follow over the next frames (see prepare_next_program), the
    // one for a pattern of many hues without relief (none of ours is) when first needed.
    for (const bool baked : {false, true}) {
        for (int surface : {0, 2, 3}) {
            auto lit = build_lit(baked, surface, false);
            if (!lit) return false;
            lit_[lit_index(baked, surface, false)] = std::move(lit);
        }
    }
    if (!effects_.build(flavour, "effects", kEffectsVertex, kEffectsFragment, log_)) return false;
    fx_ = std::make_unique<EffectUniforms>();
    fx_->view_proj = effects_.uniform("u_view_proj");
    fx_->camera = effects_.uniform("u_camera");
    fx_->fog = effects_.uniform("u_fog");
    fx_->mode = effects_.uniform("u_mode");
    fx_->additive = effects_.uniform("u_additive");
    fx_->fog_color = effects_.uniform("u_fog_color");

    const PrimitiveMesh kinds[] = {PrimitiveMesh::Box, PrimitiveMesh::Sphere,
                                   PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder,
                                   PrimitiveMesh::Plane};
    for (int i = 0; i < 5; ++i) primitives_[i] = upload(primitive_mesh(kinds[i]));
    patterns_.start();
    upload_baked(std::vector<BakedVertex>(3), {0, 1, 2});  // until there is something to bake

    glGenVertexArrays(1, &effects_vao_);
    glGenBuffers(1, &effects_vbo_);
    glBindVertexArray(effects_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, effects_vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(EffectVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, color)));
    glBindVertexArray(0);
    return true;
}

GlWorldBackend::GpuMesh GlWorldBackend::upload(const MeshData& mesh) const {
    GpuMesh g;
    if (mesh.positions.empty() || mesh.indices.empty()) return g;
    MeshData with_normals;
    const MeshData* m = &mesh;
    if (mesh.normals.size() != mesh.positions.size()) {
        with_normals = mesh;
        compute_normals(with_normals);
        m = &with_normals;
    }
    std::vector<float> interleaved;
    interleaved.reserve(m->positions.size() * 6);
    for (size_t i = 0; i < m->positions.size(); ++i) {
        const Vec3 p = m->positions[i], n = m->normals[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    // Indices past the end would read outside the buffer: drop those triangles.
    std::vector<unsigned> indices;
    for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
        const unsigned a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
        const auto n = static_cast<unsigned>(m->positions.size());
        if (a < n && b < n && c < n) indices.insert(indices.end(), {a, b, c});
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.index_count = static_cast<int>(indices.size());
    return g;
}

void GlWorldBackend::free_mesh(GpuMesh& m) const {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m = {};
}

const GlWorldBackend::GpuMesh* GlWorldBackend::mesh_for(const MeshRenderer& r) {
    if (r.mesh != PrimitiveMesh::Custom) return &primitives_[static_cast<int>(r.mesh)];
    if (!r.custom) return nullptr;
    auto it = custom_.find(r.custom.get());
    if (it == custom_.end())
        it = custom_.emplace(r.custom.get(), CustomMesh{r.custom, upload(*r.custom)}).first;
    return it->second.gpu.index_count > 0 ? &it->second.gpu : nullptr;
}

void GlWorldBackend::prune_custom_meshes() {
    // A mesh only the cache still holds belongs to nothing any more.
    for (auto it = custom_.begin(); it != custom_.end();) {
        if (it->second.data.use_count() == 1) {
            free_mesh(it->second.gpu);
            it = custom_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlWorldBackend::set_lights(const Uniforms& u, const DrawList& list, LightSpan span) const {
    std::array<Vec4, kShaderLights> pos{}, color{}, spot{};
    const size_t n = std::min(static_cast<size_t>(span.count), static_cast<size_t>(kShaderLights));
    // Point lights first: the shader runs them through a loop without the cone.
    size_t slot = 0;
    int spot_start = 0;
    for (const bool spots : {false, true}) {
        if (spots) spot_start = static_cast<int>(slot);
        for (size_t i = 0; i < n; ++i) {
            const auto at = static_cast<size_t>(span.first) + i;
            const SceneLight& l = list.lights[static_cast<size_t>(list.picked[at])];
            if (l.spot != spots) continue;
            pos[slot] = Vec4(l.position, 1 / l.range);
            color[slot] = Vec4(l.color, 0);
            spot[slot] = Vec4(l.direction, l.cos_outer);
            ++slot;
        }
    }
    glUniform1i(u.light_count, static_cast<int>(n));
    glUniform1i(u.spot_start, spot_start);
    if (n == 0) return;
    const auto count = static_cast<GLsizei>(n);
    glUniform4fv(u.light_pos, count, glm::value_ptr(pos[0]));
    glUniform4fv(u.light_color, count, glm::value_ptr(color[0]));
    glUniform4fv(u.light_spot, count, glm::value_ptr(spot[0]));
}

void GlWorldBackend::set_material(const Uniforms& u, const Material& m) const {
    const Vec3 albedo = to_linear(m.color);
    glUniform4f(u.color, albedo.x, albedo.y, albedo.z, m.color.a);
    const Vec3 emission = to_linear(m.emission) * std::max(0.0f, m.emission_strength);
    glUniform3fv(u.emission, 1, glm::value_ptr(emission));
    const float layer =
        m.texture == Texture::None ? -1.0f : static_cast<float>(static_cast<int>(m.texture) - 1);
    glUniform1f(u.layer, layer);
    glUniform1f(u.tex_scale, m.texture_scale);
    glUniform1f(u.shininess,
                m.shininess >= 0 ? math::clamp01(m.shininess) : default_shininess(m.texture));
    glUniform1f(u.bump, default_bump(m.texture));
    glUniform1f(u.tex_gain, patterns_.gain(m.texture));
    const Vec3 tint = patterns_.tint(m.texture);
    glUniform3fv(u.tint, 1, glm::value_ptr(tint));
}

void GlWorldBackend::set_frame_uniforms(const Uniforms& u, const FrameLook& f) const {
    glUniformMatrix4fv(u.view_proj, 1, GL_FALSE, glm::value_ptr(f.view_proj));
    glUniform3fv(u.camera, 1, glm::value_ptr(f.camera));
    glUniform3fv(u.ambient, 1, glm::value_ptr(f.ambient));
    glUniform3fv(u.fog_color, 1, glm::value_ptr(f.fog_color));
    glUniform2f(u.fog, f.fog.x, f.fog.y);
    glUniform2f(u.screen, f.screen.x, f.screen.y);
    glUniform1f(u.time, f.time);
    glUniform1i(u.textures, 0);
    glUniform1i(u.relief, 1);
}

// Which lit shader a material needs. A pattern of one hue without relief (wallpaper) shares the
// one-hue shader with a flat relief: every shader a software rasteriser keeps costs it a megabyte
// or two, more than the few sums saved a pixel.
int GlWorldBackend::surface_of(const Material& m) const {
    if (m.texture == Texture::None) return 0;
    if (patterns_.one_tint(m.texture)) return 2;
    return default_bump(m.texture) <= 0 ? 1 : 3;
}

size_t GlWorldBackend::lit_index(bool baked, int surface, bool spots) {
    return static_cast<size_t>(((baked ? kSurfaceKinds : 0) + surface) * 2 + (spots ? 1 : 0));
}

const GlWorldBackend::LitProgram* GlWorldBackend::lit_program(bool baked, int surface, bool spots) {
    const size_t index = lit_index(baked, surface, spots);
    std::unique_ptr<LitProgram>& slot = lit_[index];
    // Built once when first needed; one that does not build is not tried again every frame.
    if (!slot && !lit_tried_[index]) {
        lit_tried_[index] = true;
        slot = build_lit(baked, surface, spots);
        if (slot) {
            glUseProgram(slot->program.id());
            set_frame_uniforms(slot->u, look_);
            current_program_ = slot->program.id();
        }
    }
    return slot.get();
}

const GlWorldBackend::Uniforms& GlWorldBackend::use(bool baked, const Material& m, bool spots) {
    const int surface = surface_of(m);
    // Should a shader built late not build, the surface goes without its spots, or plain (a
    // shader built with the renderer).
    const LitProgram* found = lit_program(baked, surface, spots);
    if (!found) found = lit_program(baked, surface, false);
    if (!found) found = lit_[lit_index(baked, 0, false)].get();
    const LitProgram& p = *found;
    if (current_program_ != p.program.id()) {
        glUseProgram(p.program.id());
        current_program_ = p.program.id();
    }
    return p.u;
}

void GlWorldBackend::draw_meshes(const DrawList& list) {
    const GpuMesh* bound = nullptr;
    bool blending = false;
    for (const MeshDraw& d : list.meshes) {
        const GpuMesh* mesh = mesh_for(*d.renderer);
        if (!mesh) continue;
        if (d.transparent && !blending) {
            // See-through surfaces come last, over what is behind them, both sides showing.
            set_see_through_state();
            blending = true;
            bound = nullptr;
        }
        const Material& m = d.renderer->material;
        const Uniforms& u = use(false, m, any_spot(list, d.lights));
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(d.model));
        set_lights(u, list, d.lights);
        const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
        glUniformMatrix3fv(u.normal_matrix, 1, GL_FALSE, glm::value_ptr(normal_matrix));
        glUniform3fv(u.object_scale, 1, glm::value_ptr(d.scale));
        set_material(u, m);
        if (bound != mesh) {
            glBindVertexArray(mesh->vao);
            bound = mesh;
        }
        glDrawElements(GL_TRIANGLES, mesh->index_count, GL_UNSIGNED_INT, nullptr);
    }
    if (!blending) set_see_through_state();
    glBindVertexArray(0);
}

void GlWorldBackend::draw_baked(const DrawList& list) {
    glBindVertexArray(baked_mesh_.vao);
    for (const BatchDraw& b : list.batches) {
        const Material& m = (*list.batch_materials)[static_cast<size_t>(b.material)];
        const Uniforms& u = use(true, m, any_spot(list, b.lights));
        set_lights(u, list, b.lights);
        set_material(u, m);
        glDrawElements(
            GL_TRIANGLES, b.index_count, GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<size_t>(b.first_index) * sizeof(unsigned)));
    }
}

void GlWorldBackend::upload_baked(const std::vector<BakedVertex>& vertices,
                                  const std::vector<unsigned>& indices) {
    if (!baked_mesh_.vao) {
        glGenVertexArrays(1, &baked_mesh_.vao);
        glGenBuffers(1, &baked_mesh_.vbo);
        glGenBuffers(1, &baked_mesh_.ibo);
        glBindVertexArray(baked_mesh_.vao);
        glBindBuffer(GL_ARRAY_BUFFER, baked_mesh_.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, baked_mesh_.ibo);
        const auto stride = static_cast<GLsizei>(sizeof(BakedVertex));
        auto attr = [&](GLuint i, GLint n, size_t offset) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, n, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offset));
        };
        attr(0, 3, offsetof(BakedVertex, position));
        attr(1, 3, offsetof(BakedVertex, normal));
        attr(2, 2, offsetof(BakedVertex, uv));
        attr(3, 3, offsetof(BakedVertex, tangent));
        attr(4, 3, offsetof(BakedVertex, bitangent));
        glGenBuffers(1, &baked_light_vbo_);
        glBindBuffer(GL_ARRAY_BUFFER, baked_light_vbo_);
        // Diffuse and the lights' mean direction, three halves each.
        const auto light_stride = static_cast<GLsizei>(sizeof(PackedVertexLight));
        for (GLuint i = 0; i < 2; ++i) {
            glEnableVertexAttribArray(5 + i);
            glVertexAttribPointer(5 + i, 3, GL_HALF_FLOAT, GL_FALSE, light_stride,
                                  reinterpret_cast<void*>(i * 3 * sizeof(std::uint16_t)));
        }
    }
    glBindVertexArray(baked_mesh_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, baked_mesh_.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BakedVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);
    baked_mesh_.index_count = static_cast<int>(indices.size());
    // Each batch is lit before it is first drawn.
    glBindBuffer(GL_ARRAY_BUFFER, baked_light_vbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertexLight)), nullptr,
                 GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
}

void GlWorldBackend::upload_relit(const DrawList& list) const {
    if (list.relit.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, baked_light_vbo_);
    for (const RelitRange& r : list.relit)
        glBufferSubData(GL_ARRAY_BUFFER,
                        static_cast<GLintptr>(r.first_vertex * sizeof(PackedVertexLight)),
                        static_cast<GLsizeiptr>(r.count * sizeof(PackedVertexLight)),
                        list.relit_light.data() + r.from);
}

void GlWorldBackend::set_opaque_state() const {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our triangles turn counter-clockwise in a left-handed world; mirroring Z for OpenGL
    // makes them clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    patterns_.bind();
}

namespace {

// A lit shader in the state it is drawn in.
struct Preparation {
    bool baked;
    int surface;
    bool spots;
    bool see_through;
};

// What the house's first view (the cellar, where a new game starts) draws with first, then the
// rest, then those with spot lights.
constexpr Preparation kPreparations[] = {
    {true, 2, false, false},  {true, 3, false, false}, {false, 0, false, false},
    {false, 3, false, false}, {false, 0, false, true}, {true, 0, false, false},
    {false, 2, false, false}, {true, 2, true, false},  {true, 3, true, false},
    {false, 0, true, false},  {false, 3, true, false}, {true, 0, true, false},
    {false, 2, true, false},
};

}  // namespace

void GlWorldBackend::set_see_through_state() const {
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
}

// A software rasteriser turns a shader into machine code the first time it draws with it in a
// given state, a good part of a second each without a shader cache (every new player's first
// start): all of it would land on the house's first frame. Frames before that (the start menu's)
// each take the next of the lit shaders the house draws with, build it if it is not yet built,
// and draw one triangle with it, squeezed to nothing, in the state the world is drawn in. A menu
// shown for a few seconds has them all ready.
void GlWorldBackend::prepare_next_program() {
    while (prepared_ < std::size(kPreparations)) {
        const Preparation& next = kPreparations[prepared_++];
        const LitProgram* p = lit_program(next.baked, next.surface, next.spots);
        if (!p) continue;
        set_opaque_state();
        if (next.see_through) set_see_through_state();
        glUseProgram(p->program.id());
        const Mat4 nowhere(0);
        glUniformMatrix4fv(p->u.view_proj, 1, GL_FALSE, glm::value_ptr(nowhere));
        glUniform1i(p->u.textures, 0);
        glUniform1i(p->u.relief, 1);
        glUniform1i(p->u.light_count, 0);
        glUniform1i(p->u.spot_start, 0);
        glBindVertexArray(next.baked ? baked_mesh_.vao : primitives_[0].vao);
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
        glUseProgram(0);
        current_program_ = 0;
        if (next.see_through) set_opaque_state();  // as the frame after it expects
        return;
    }
}

void GlWorldBackend::draw(const DrawList& list, Vec2 size) {
    ++frame_;
    const Color& clear = list.clear_color;
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    glClearColor(clear.r, clear.g, clear.b, 1);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Only while no world is shown (the start menu): a frame of the world would pay for a
    // shader it may not need yet.
    if (!list.has_view) prepare_next_program();
    patterns_.upload_if_painted();
    if (!list.has_view) return;
    if (list.uses_patterns) patterns_.upload();
    if (list.baked_vertices) upload_baked(*list.baked_vertices, *list.baked_indices);
    upload_relit(list);

    set_opaque_state();
    look_ = list.look;
    for (const auto& p : lit_) {
        if (!p) continue;
        glUseProgram(p->program.id());
        set_frame_uniforms(p->u, look_);
    }
    current_program_ = 0;

    // Opaque surfaces near to far: on a software rasteriser a depth pre-pass costs about what
    // it saves once the order is right, and its second trip through the vertices shows when
    // there are many threads to shade.
    draw_baked(list);
    draw_meshes(list);

    draw_effects(list);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    if (frame_ % 300 == 0) prune_custom_meshes();
}

void GlWorldBackend::flush_effects(const std::vector<EffectVertex>& verts, bool additive,
                                   int mode) {
    if (verts.empty()) return;
    const EffectUniforms& u = *fx_;
    glUniform1i(u.mode, mode);
    glUniform1i(u.additive, additive ? 1 : 0);
    if (additive)
        glBlendFunc(GL_ONE, GL_ONE);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, effects_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(EffectVertex)),
                 verts.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
}

void GlWorldBackend::draw_effects(const DrawList& list) {
    const EffectUniforms& u = *fx_;
    glUseProgram(effects_.id());
    glUniformMatrix4fv(u.view_proj, 1, GL_FALSE, glm::value_ptr(list.look.view_proj));
    glUniform3fv(u.camera, 1, glm::value_ptr(list.look.camera));
    glUniform2f(u.fog, list.look.fog.x, list.look.fog.y);
    const Color& fog = list.effects_fog_color;
    glUniform3f(u.fog_color, fog.r, fog.g, fog.b);
    glBindVertexArray(effects_vao_);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    flush_effects(list.soft, false, 0);
    flush_effects(list.lines_core, false, 1);
    flush_effects(list.lines_glow, true, 1);
    flush_effects(list.glow, true, 0);
    glBindVertexArray(0);
}

}  // namespace hh
