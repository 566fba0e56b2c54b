/*
 * Draws a scene's meshes, particles, lines and lamp glows with OpenGL, and keeps the GPU objects
 * this takes. init must succeed first: it builds the common shaders, uploads the primitive meshes
 * and starts painting the patterns on workers, whose pictures render uploads later. In a frame,
 * render splits the mesh renderers in two: things that stand still go into baked batches with
 * their point lights summed at the vertices, the rest are drawn one by one and lit per pixel. Both
 * pass frustum and occlusion tests, then take a shader from use(), chosen by baking, surface kind
 * and spot lights. Opaque surfaces come first, then see-through ones, then effects, and that order
 * matters for blending.
 */
#include "app/world_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <future>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles.h"
#include "engine/render/primitives.h"
#include "engine/render/static_batching.h"
#include "engine/render/textures.h"

namespace hh {

namespace {

// A power of two, so that halving it gives whole sizes from 256 down to 1, nine mip levels in all.
// make_textures allocates those sizes and ensure_patterns fills them, so the painted levels must
// have them too.
constexpr int kTextureSize = 256;
// Layer n holds the Texture whose value is n + 1, because None takes no layer. A new pattern needs
// a higher count here and a case in default_shininess and default_bump.
constexpr int kTextureLayers = 5;  // Wood .. Tiles

// Both stages' share of the highlight: (1 - e(1 - x) / 4)^4 follows x^e near the highlight and
// costs no pow, which a software rasteriser pays dearly for.
const char* const kHighlight = R"(
float highlight(float n_dot_h, float exponent) {
    float sp = clamp(1.0 - (1.0 - max(n_dot_h, 0.0)) * exponent * 0.25, 0.0, 1.0);
    sp *= sp;
    return sp * sp;
}
)";

// Built twice: as it is for objects drawn one by one, and with BAKED defined for batches of
// objects that never move, whose vertices are already in the world with their pattern's
// projection chosen.
const char* const kLitVertex = R"(
uniform mat4 u_view_proj;
out vec3 v_world;
#ifdef BAKED
flat out vec3 v_normal;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec3 a_tangent;
layout(location = 4) in vec3 a_bitangent;
out vec2 v_uv;
flat out vec3 v_tangent;
flat out vec3 v_bitangent;

// Baked faces are cut on a fine grid, so the point lights, which change slowly across a
// surface, come summed at the vertices (see baked_lighting.h) and are interpolated; the pixels
// add the relief and the highlight.
layout(location = 5) in vec3 a_diffuse;
layout(location = 6) in vec3 a_spec_dir;
out vec3 v_diffuse;
// The point lights as if they came from one, as bright as their diffuse light: the highlight
// and the relief's leaning come from it.
out vec3 v_spec_dir;

void main() {
    v_world = a_position;
    v_normal = a_normal;
    v_uv = a_uv;
    v_tangent = a_tangent;
    v_bitangent = a_bitangent;
    v_diffuse = a_diffuse;
    v_spec_dir = a_spec_dir;
    gl_Position = u_view_proj * vec4(a_position, 1.0);
}
#else
out vec3 v_normal;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform vec3 u_object_scale;
out vec3 v_tex_pos;
out vec3 v_local_normal;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normal_matrix * a_normal;
    // Patterns follow the object (a door's grain turns with it) at world-unit size.
    v_tex_pos = a_position * u_object_scale;
    v_local_normal = a_normal;
    gl_Position = u_view_proj * world;
}
#endif
)";

// build_lit puts the defines in front: PATTERN reads a picture, RELIEF leans the normal, ONE_TINT
// takes colour and height from the relief picture, SPOTS adds the cone lights. In the relief
// picture a byte of 128 means flat: 255 gives a slope of 0.5 and 1 gives -0.5, before u_bump. A
// point light at half its range keeps 0.9375 squared / 3.5, about 0.25 of its light. Fog halfway
// between its ends already covers 0.75, and the shoulder turns a brightness of 1.0 into 0.85.
const char* const kLitFragment = R"(
in vec3 v_world;
#ifdef BAKED
// Baked faces are flat: one normal and one pattern direction a triangle, all of unit length.
flat in vec3 v_normal;
in vec2 v_uv;
flat in vec3 v_tangent;
flat in vec3 v_bitangent;
in vec3 v_diffuse;
in vec3 v_spec_dir;
#else
in vec3 v_normal;
in vec3 v_tex_pos;
in vec3 v_local_normal;
uniform mat4 u_model;
#endif
layout(location = 0) out vec4 o_color;

uniform vec4 u_color;
uniform vec3 u_emission;
uniform float u_layer;
uniform float u_tex_scale;
uniform float u_shininess;
uniform float u_bump;
uniform float u_tex_gain;
uniform sampler2DArray u_textures;
uniform sampler2DArray u_relief;
uniform vec3 u_tint;

uniform vec3 u_camera;
uniform vec3 u_ambient;
uniform vec3 u_fog_color;
uniform vec2 u_fog;
uniform vec2 u_screen;
uniform float u_time;

uniform int u_light_count;
uniform int u_spot_start;
uniform vec4 u_light_pos[8];
uniform vec4 u_light_color[8];
uniform vec4 u_light_spot[8];

// Interleaved gradient noise: film grain without a sine, which is slow in software.
float hash(vec2 p) {
    return fract(52.9829189 * fract(dot(p, vec2(0.06711056, 0.00583715))));
}

vec3 shoulder(vec3 c) {
    // Linear up to 0.7, then easing toward 1 so a lamp's hot spot keeps its colour.
    vec3 over = max(c - 0.7, 0.0);
    return min(c, 0.7) + 0.3 * over / (over + 0.3);
}

// One light's share; its position's w is 1 / range.
void add_light(int i, bool spot, vec3 n, vec3 v, float exponent, inout vec3 diffuse,
               inout vec3 specular) {
    vec3 l = u_light_pos[i].xyz - v_world;
    float d2 = dot(l, l);
    float inv_d = inversesqrt(max(d2, 1e-8));
    float r = d2 * inv_d * u_light_pos[i].w;
    l *= inv_d;
    // Falls off with distance but still reaches the walls of a room; zero at the range and
    // beyond, so a pixel out of reach needs no test of its own.
    float window = clamp(1.0 - r * r * r * r, 0.0, 1.0);
    float att = window * window / (1.0 + 10.0 * r * r);
    if (spot) {
        float c = dot(-l, u_light_spot[i].xyz);
        att *= smoothstep(u_light_spot[i].w, mix(u_light_spot[i].w, 1.0, 0.3), c);
    }
    float ndl = max(dot(n, l), 0.0);
    vec3 lc = u_light_color[i].rgb * att;
    diffuse += lc * ndl;
    specular += lc * (highlight(dot(n, normalize(l + v)), exponent) * ndl);
}

// Where the pattern lies on the surface: its coordinates and, for relief, its directions in the
// world.
struct Pattern {
    vec2 uv;
    vec3 tangent;
    vec3 bitangent;
};

Pattern pattern() {
    Pattern p;
#ifdef BAKED
    p.uv = v_uv;
    p.tangent = v_tangent;
    p.bitangent = v_bitangent;
#else
    vec3 an = abs(v_local_normal);
    vec3 t_axis, b_axis;
    if (an.x >= an.y && an.x >= an.z) {
        p.uv = v_tex_pos.zy; t_axis = vec3(0.0, 0.0, 1.0); b_axis = vec3(0.0, 1.0, 0.0);
    } else if (an.y >= an.z) {
        p.uv = v_tex_pos.xz; t_axis = vec3(1.0, 0.0, 0.0); b_axis = vec3(0.0, 0.0, 1.0);
    } else {
        p.uv = v_tex_pos.xy; t_axis = vec3(1.0, 0.0, 0.0); b_axis = vec3(0.0, 1.0, 0.0);
    }
    p.tangent = normalize(mat3(u_model) * t_axis);
    p.bitangent = normalize(mat3(u_model) * b_axis);
#endif
    p.uv *= u_tex_scale;
    return p;
}

// The lit surface before fog.
vec3 shade(Pattern p, vec3 to_eye, float eye_distance) {
#ifdef BAKED
    vec3 n = v_normal;
#else
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
#endif
    vec3 albedo = u_color.rgb;
    float shine = u_shininess;
    // The relief's slope along the tangent and the bitangent, and how it shortens the
    // leaning normal.
    vec2 slope = vec2(0.0);
    float lean = 1.0;
#ifdef PATTERN
    {
        // Texture look-ups are dear in software: a pattern of one hue comes with its relief in
        // a single one.
#ifdef ONE_TINT
        vec4 relief = texture(u_relief, vec3(p.uv, u_layer));
        vec3 colour = relief.r * u_tint;
        float height = relief.a;
#else
        vec4 t = texture(u_textures, vec3(p.uv, u_layer));
        vec3 colour = t.rgb;
        float height = t.a;
#ifdef RELIEF
        vec4 relief = texture(u_relief, vec3(p.uv, u_layer));
#endif
#endif
        // The pattern varies the material's colour around it rather than darkening it.
        albedo *= colour * colour * u_tex_gain;
        // Relief from the height's rise over the next pixel and a half: grooves between planks,
        // grout, pits.
#ifdef RELIEF
        {
            slope = u_bump * (relief.gb * (255.0 / 254.0) - 128.0 / 254.0);
            vec3 m = n - slope.x * p.tangent - slope.y * p.bitangent;
            lean = inversesqrt(dot(m, m));
            n = m * lean;
        }
#endif
        shine *= 0.6 + 0.8 * height;
    }
#endif

    vec3 v = to_eye / max(eye_distance, 1e-4);
    // A little more ambient from above than below, so shapes read even in the dark.
    vec3 diffuse = u_ambient * (0.75 + 0.25 * n.y);
    vec3 specular = vec3(0.0);
    float exponent = mix(8.0, 96.0, shine);
#ifdef BAKED
    // The point lights come summed from the vertices; the relief leans them here.
#ifdef RELIEF
    {
        // Leaning the normal by the relief, as if the lights all came from their mean
        // direction: exact for one lamp, and two varyings fewer than leaning each light.
        vec3 l = normalize(v_spec_dir);
        float k = (slope.x * dot(p.tangent, l) + slope.y * dot(p.bitangent, l)) /
                  max(dot(v_normal, l), 0.05);
        diffuse += v_diffuse * (max(1.0 - k, 0.0) * lean);
    }
#else
    diffuse += v_diffuse;
#endif
    specular += v_diffuse * highlight(dot(n, normalize(normalize(v_spec_dir) + v)), exponent);
#else
    // Only the lights that reach this surface are listed, point lights before spots.
    for (int i = 0; i < 8; ++i) {
        if (i >= u_spot_start) break;
        add_light(i, false, n, v, exponent, diffuse, specular);
    }
#endif
#ifdef SPOTS
    // Even an empty loop costs a software rasteriser dearly per pixel, so only the shaders
    // for surfaces a spot reaches have one.
    for (int i = 0; i < 8; ++i) {
        if (u_spot_start + i >= u_light_count) break;
        add_light(u_spot_start + i, true, n, v, exponent, diffuse, specular);
    }
#endif
    return albedo * diffuse + specular * shine * 0.6 + u_emission;
}

void main() {
    Pattern p = pattern();
    vec3 to_eye = u_camera - v_world;
    float eye_distance = length(to_eye);
    float f = clamp((eye_distance - u_fog.x) / max(u_fog.y - u_fog.x, 1e-3), 0.0, 1.0);
    vec3 c = mix(shade(p, to_eye, eye_distance), u_fog_color, f * (2.0 - f));
    c = sqrt(shoulder(c));  // to the screen's gamma, near enough, and cheap

    vec2 q = gl_FragCoord.xy / u_screen - 0.5;
    c *= 1.0 - dot(q, q) * 0.8;
    float grain = hash(gl_FragCoord.xy + floor(fract(u_time) * 64.0) * 5.588238) - 0.5;
    c += grain * (2.0 / 255.0 + 0.018 * (1.0 - c));
    o_color = vec4(c, u_color.a);
}
)";

// Positions arrive in world space, as draw_effects turns the quads toward the camera itself, so
// there is no model matrix. Fog is worked out at the corners and interpolated.
const char* const kEffectsVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_proj;
uniform vec3 u_camera;
uniform vec2 u_fog;
out vec2 v_uv;
out vec4 v_color;
out float v_fog;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    float d = length(u_camera - a_position);
    v_fog = clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 1e-3), 0.0, 1.0);
    gl_Position = u_view_proj * vec4(a_position, 1.0);
}
)";

// Mode 0 expects uv from -1 to 1 both ways, mode 1 needs that range in v alone. Halfway out by
// squared radius (0.5) a sprite's strength is 0.25. Additive quads are blended with factors of
// one, so alpha has to be multiplied in here, and fog fades them to nothing instead of adding its
// own colour.
const char* const kEffectsFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_fog;
layout(location = 0) out vec4 o_color;
uniform int u_mode;
uniform int u_additive;
uniform vec3 u_fog_color;
void main() {
    float a;
    if (u_mode == 0) {
        // A soft round sprite.
        float r2 = dot(v_uv, v_uv);
        if (r2 >= 1.0) discard;
        a = (1.0 - r2) * (1.0 - r2);
    } else {
        // A line: solid core, soft edges across it.
        float x = abs(v_uv.y);
        a = 1.0 - smoothstep(0.55, 1.0, x);
    }
    vec3 c = v_color.rgb;
    float alpha = v_color.a * a;
    if (u_additive == 1) {
        o_color = vec4(c * alpha * (1.0 - v_fog), 1.0);
    } else {
        o_color = vec4(mix(c, u_fog_color, v_fog), alpha);
    }
}
)";

// Colours are written as they look on screen; light adds up in linear terms. The shaders use a
// gamma of 2 both ways (a square root is far cheaper than a power on a software rasteriser).
Vec3 to_linear(const Color& c) {
    // Clamped before squaring, or a channel of -0.5 would come out as 0.25. Alpha is not light and
    // is left out of the result.
    auto lin = [](float x) { return std::max(x, 0.0f) * std::max(x, 0.0f); };
    return {lin(c.r), lin(c.g), lin(c.b)};
}

// Used by set_material when the material's own shininess is negative. The value sets both the
// highlight's strength and its exponent, 8 + 88 * shine: metal's 0.75 gives 74 where the pattern's
// height is 0.5, the height that leaves shine as it is.
float default_shininess(Texture t) {
    switch (t) {
        case Texture::Metal:
            return 0.75f;
        case Texture::Tiles:
            return 0.6f;
        case Texture::Wood:
            return 0.25f;
        case Texture::Wallpaper:
            return 0.08f;
        case Texture::Concrete:
            return 0.05f;
        case Texture::None:
            break;
    }
    // Plain surfaces end up here too, since None leaves the switch.
    return 0.15f;
}

// How strongly the relief's slope leans the normal. Zero also means "no relief": paint_patterns
// then keeps a relief picture only for a pattern of one hue, and surface_of picks a shader without
// it for one of many hues. A change from or to zero therefore changes more than the look.
float default_bump(Texture t) {
    switch (t) {
        case Texture::Wood:
            return 5.0f;
        case Texture::Tiles:
            return 6.0f;
        case Texture::Concrete:
            return 3.0f;
        case Texture::Metal:
            return 1.5f;
        case Texture::Wallpaper:
            return 0.0f;  // flat paper: no relief worth its cost
        case Texture::None:
            break;
    }
    // No pattern means nothing to read a slope from.
    return 0;
}

// The six planes of a view-projection matrix, each (normal, distance), pointing inward.
std::array<Vec4, 6> frustum_planes(const Mat4& m) {
    // glm indexes a matrix by column first, so these gather its rows.
    const Vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    // A point is in view when each clip coordinate lies between -w and w. Each such bound becomes
    // a plane, row 3 plus or minus another row: left, right, bottom, top, near, far.
    std::array<Vec4, 6> p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // Divided by the normal's length, so that the plane equation gives a distance in world units,
    // which sphere_visible compares with a radius.
    for (Vec4& v : p) v /= glm::length(Vec3(v));
    return p;
}

// Errs toward visible: a sphere is dropped only when it lies wholly behind one plane, so one just
// outside a corner of the view may be kept.
bool sphere_visible(const std::array<Vec4, 6>& planes, const Vec3& c, float r) {
    // A centre 2 units behind a plane is culled with radius 1.5 and kept with radius 2, where the
    // sphere just touches.
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
}

// Big enough across two of its sides to hide a room behind it: walls, floors, doors, wardrobes.
bool hides_what_is_behind(const MeshRenderer& r, const Vec3& local_size, const Vec3& scale) {
    // A box fills its own bounds, so its bounds can stand for it as an occluder; a round mesh
    // would hide too much. The 0.99 is the same limit that draw_meshes and may_bake use to tell
    // opaque from see-through.
    if (r.mesh != PrimitiveMesh::Box || r.material.color.a < 0.99f) return false;
    // A mirrored object has a negative scale, hence the absolute value.
    Vec3 size = glm::abs(local_size * scale);
    // Three swaps sort the sides from small to large, leaving the second largest in y. A wall of 4
    // x 2.5 x 0.2 is judged by 2.5, a beam of 4 x 0.2 x 0.2 by 0.2.
    if (size.x > size.y) std::swap(size.x, size.y);
    if (size.y > size.z) std::swap(size.y, size.z);
    if (size.x > size.y) std::swap(size.x, size.y);
    return size.y >= WorldRenderer::kOccluderSide;
}

// The caller keeps i below the number of points; there is no check here.
Vec3 line_point(const LineRenderer& line, size_t i) {
    return line.use_world_space ? line.points[i] : line.object().transform_point(line.points[i]);
}

}  // namespace

// Where one lit program keeps its uniforms; -1 for the ones it lacks.
struct WorldRenderer::Uniforms {
    // OpenGL ignores a value set at location -1, so set_material, set_lights and
    // set_frame_uniforms can set everything without asking which defines the shader was built
    // with.
    int model, view_proj, normal_matrix, object_scale, color, emission, layer, tex_scale, shininess,
        bump, tex_gain, textures, relief, tint, camera, ambient, fog_color, fog, screen, time,
        light_count, light_pos, light_color, light_spot, spot_start;

    // Call this after the program is linked, as locations belong to one linked program. A field
    // forgotten here would stay 0, which can be the location of some other uniform, and not the
    // ignored -1.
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

// One compiled variant with its own uniform locations; lit_ holds them by lit_index, with null for
// a variant not built.
struct WorldRenderer::LitProgram {
    ShaderProgram program;
    Uniforms u{};
};

// The same for the single effects program, filled in once by init.
struct WorldRenderer::EffectUniforms {
    int view_proj, camera, fog, mode, additive, fog_color;
};

// A copy of one shining light, made anew in each drawn frame by collect_lights. The lists of
// picked lights hold indices into that frame's vector, so they mean nothing in the next frame
// until picked again.
struct WorldRenderer::LightData {
    Vec3 position;
    float range;
    Vec3 color;  // linear, times intensity
    bool spot;
    Vec3 direction;
    // Cosine of half the cone's full angle: 60 degrees gives cos 30, about 0.866. The shader
    // compares cosines and so needs no angle per pixel.
    float cos_outer;
    float strength;  // for ranking
};

// One mesh drawn on its own this frame. The mesh pointer leads into primitives_ or the custom mesh
// cache, and render prunes that cache only after the last draw.
struct WorldRenderer::DrawItem {
    const MeshRenderer* renderer;
    const GpuMesh* mesh;
    Mat4 model;
    Vec3 scale;
    Vec3 lo, hi;  // world bounds
    // From the camera to the middle of the bounds; the sort key for both the near-to-far and the
    // far-to-near pass.
    float distance;
};

// A run of indices and vertices of one material inside the shared baked mesh. The index range is
// what gets drawn, the vertex range is what gets relit.
struct WorldRenderer::BakedBatch {
    // Index into baked_materials_.
    int material = 0;
    int first_index = 0, index_count = 0;
    size_t first_vertex = 0, vertex_count = 0;
    Vec3 lo{0, 0, 0}, hi{0, 0, 0};
    float distance = 0;
    std::vector<int> lights;  // this frame's
    // The point lights its vertices were last lit with; unlit until first seen.
    std::vector<PointLight> lit_with;
    // Needed beside lit_with, because an empty list there could mean "not lit yet" or "lit by no
    // lamp". Without it a batch out of reach of the lamps would be drawn with light values that
    // were not written.
    bool lit = false;
};

// What a standing object looked like when it was baked. refresh_baked compares it with the present
// frame to find what moved; the renderer pointer of the old list is compared there but not
// followed. The material is a copy so that a later change shows up.
struct WorldRenderer::StaticMember {
    const MeshRenderer* renderer;
    Mat4 model;
    Material material;
};

// Makes no meshes, textures or shaders; these wait for init, which needs a current OpenGL context.
WorldRenderer::WorldRenderer(Log& log) : log_(log) {}

// The context must still be current here. The zero tests cover a renderer whose init failed
// halfway or was not called. If the patterns are still being painted, the future from std::async
// makes destruction wait for them.
WorldRenderer::~WorldRenderer() {
    for (GpuMesh& m : primitives_) free_mesh(m);
    for (auto& [key, c] : custom_) free_mesh(c.gpu);
    free_mesh(baked_mesh_);
    if (baked_light_vbo_) glDeleteBuffers(1, &baked_light_vbo_);
    if (textures_) glDeleteTextures(1, &textures_);
    if (relief_) glDeleteTextures(1, &relief_);
    if (effects_vbo_) glDeleteBuffers(1, &effects_vbo_);
    if (effects_vao_) glDeleteVertexArrays(1, &effects_vao_);
}

// What the painting workers hand over: plain bytes and numbers, no OpenGL objects, since the
// workers have no context. ensure_patterns uploads them on the drawing thread.
struct PaintedPatterns {
    // By layer, then by mip level; empty for a picture no surface of the pattern reads.
    std::array<std::vector<std::vector<std::uint8_t>>, kTextureLayers> levels;
    // Red holds the shade and alpha the height for shaders with ONE_TINT; green and blue hold the
    // two slopes.
    std::array<std::vector<std::vector<std::uint8_t>>, kTextureLayers> relief_levels;
    std::array<float, kTextureLayers> gains{};  // bring each pattern's mean to 1
    // Read by the shader only for patterns whose one_tint is set.
    std::array<Vec3, kTextureLayers> tints{};
    std::array<bool, kTextureLayers> one_tint{};  // the relief picture holds its colours too
};

namespace {

// Each pattern on a worker of its own. A pattern of one hue is read from its relief picture
// alone (flat where it has no relief), one of many hues from its colour picture and, if it has
// relief, its relief picture: a picture never read is not kept.
std::shared_ptr<const PaintedPatterns> paint_patterns() {
    // Runs on a worker itself, started by init, and starts one more for each layer.
    std::array<std::future<TextureImage>, kTextureLayers> painting;
    for (int layer = 0; layer < kTextureLayers; ++layer)
        painting[static_cast<size_t>(layer)] = std::async(std::launch::async, [layer] {
            // Plus one to step over None, matching the minus one in set_material and surface_of.
            return make_texture(static_cast<Texture>(layer + 1), kTextureSize);
        });
    auto painted = std::make_shared<PaintedPatterns>();
    PaintedPatterns& out = *painted;
    // Collected in layer order whatever order they finish in, as get waits for its own layer.
    for (size_t at = 0; at < painting.size(); ++at) {
        const TextureImage img = painting[at].get();
        const TextureImage relief = relief_image(img);
        // Tells whether the pattern has one hue and writes that hue to tints. The answer decides
        // below which pictures are kept and, through one_tint_, which shader reads them.
        out.one_tint[at] = single_tint(img, relief, out.tints[at]);
        const bool has_relief = default_bump(static_cast<Texture>(at + 1)) > 0;
        // A one-hue pattern needs its relief picture even without relief, because the ONE_TINT
        // shader takes the shade and the height from it.
        if (has_relief || out.one_tint[at])
            out.relief_levels[at] = mip_levels(relief.rgba, relief.size);
        if (!out.one_tint[at]) out.levels[at] = mip_levels(img.rgba, img.size);
        // The mean of the squares, not of the bytes, because the shader squares the colour before
        // the gain. A flat grey of 128 gives about 0.252, so a gain of about 3.97, and the product
        // is 1 again. The alpha byte is skipped: it holds the height.
        double sum = 0;
        for (size_t k = 0; k < img.rgba.size(); k += 4)
            for (size_t ch = 0; ch < 3; ++ch) sum += std::pow(img.rgba[k + ch] / 255.0, 2.0);
        const double mean = sum / (static_cast<double>(img.rgba.size()) / 4 * 3);
        // An all-black picture has no mean to divide by and keeps a gain of 1.
        out.gains[at] = mean > 0 ? static_cast<float>(1 / mean) : 1.0f;
    }
    // Shared as const: nothing changes the result once painted.
    return painted;
}

}  // namespace

// Compiles one variant, or returns null if it does not build, leaving the caller to choose
// something else. The surface number indexes the defines below, in the order surface_of returns: 0
// plain, 1 pattern alone, 2 one hue with relief, 3 many hues with relief.
std::unique_ptr<WorldRenderer::LitProgram> WorldRenderer::build_lit(bool baked, int surface,
                                                                    bool spots) const {
    // A software rasteriser works through both sides of every if for every pixel, so each kind
    // of surface gets a shader of its own instead of a branch.
    static const char* const kSurfaceDefines[kSurfaceKinds] = {
        "", "#define PATTERN\n", "#define PATTERN\n#define RELIEF\n#define ONE_TINT\n",
        "#define PATTERN\n#define RELIEF\n"};
    const std::string defines = std::string(baked ? "#define BAKED\n" : "") +
                                kSurfaceDefines[surface] + (spots ? "#define SPOTS\n" : "");
    auto lit = std::make_unique<LitProgram>();
    // The defines have to come first, since the text after them is switched by #ifdef.
    const std::string shared = defines + kHighlight;
    if (!lit->program.build(flavour_, "lit", shared + kLitVertex, shared + kLitFragment, log_))
        return nullptr;
    // Read after the build, when the program has its locations.
    lit->u = Uniforms::of(lit->program);
    return lit;
}

// Needs a current context. Returns false as soon as a shader does not build, and the renderer must
// then not be used to draw: use() relies on the plain shaders made here.
bool WorldRenderer::init(GlFlavour flavour) {
    flavour_ = flavour;
    // The shaders with spot lights, and for a pattern of many hues without relief (none of ours
    // is), are built when first needed.
    for (const bool baked : {false, true}) {
        // Three surfaces, baked and not, make six programs. Surface 1 and the spot variants are
        // left to lit_program.
        for (int surface : {0, 2, 3}) {
            auto lit = build_lit(baked, surface, false);
            if (!lit) return false;
            lit_[lit_index(baked, surface, false)] = std::move(lit);
        }
    }
    if (!effects_.build(flavour, "effects", kEffectsVertex, kEffectsFragment, log_)) return false;
    // Held behind a pointer; draw_effects and flush_effects follow it without a test, so it must
    // be set before the first frame.
    fx_ = std::make_unique<EffectUniforms>();
    fx_->view_proj = effects_.uniform("u_view_proj");
    fx_->camera = effects_.uniform("u_camera");
    fx_->fog = effects_.uniform("u_fog");
    fx_->mode = effects_.uniform("u_mode");
    fx_->additive = effects_.uniform("u_additive");
    fx_->fog_color = effects_.uniform("u_fog_color");

    // mesh_for indexes primitives_ by the enum's own value, so this list has to keep the enum's
    // order.
    const PrimitiveMesh kinds[] = {PrimitiveMesh::Box, PrimitiveMesh::Sphere,
                                   PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder,
                                   PrimitiveMesh::Plane};
    for (int i = 0; i < 5; ++i) primitives_[i] = upload(primitive_mesh(kinds[i]));
    // Only storage for now: the textures exist and can be bound before the pictures are painted.
    make_textures();
    // Painting the patterns takes several frames' time, so it starts here, on a worker: the
    // start menu is on screen meanwhile, and the house usually finds them done.
    painting_ = std::async(std::launch::async, paint_patterns);
    // The warm-up draws three indices from this mesh, so it has to hold a triangle from the start.
    upload_baked(std::vector<BakedVertex>(3), {0, 1, 2});  // until there is something to bake

    // The vertex array remembers the buffer and the layout below, so flush_effects has only to
    // refill the buffer. Locations 0 to 2 are the ones fixed in kEffectsVertex.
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

// Makes a vertex array of interleaved positions and normals, six floats a vertex, and measures the
// local bounds used for culling. A mesh without positions or indices creates no OpenGL objects.
WorldRenderer::GpuMesh WorldRenderer::upload(const MeshData& mesh) const {
    GpuMesh g;
    if (mesh.positions.empty() || mesh.indices.empty()) return g;
    MeshData with_normals;
    const MeshData* m = &mesh;
    // Normals are used only if there is one for each position; otherwise they are computed on a
    // copy, as the caller's mesh must not change. The copy is declared outside this block because
    // m points to it until the end.
    if (mesh.normals.size() != mesh.positions.size()) {
        with_normals = mesh;
        compute_normals(with_normals);
        m = &with_normals;
    }
    std::vector<float> interleaved;
    interleaved.reserve(m->positions.size() * 6);
    // Starts from the first vertex, which the test at the top has made sure of.
    g.bounds_min = g.bounds_max = m->positions[0];
    for (size_t i = 0; i < m->positions.size(); ++i) {
        const Vec3 p = m->positions[i], n = m->normals[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        g.bounds_min = glm::min(g.bounds_min, p);
        g.bounds_max = glm::max(g.bounds_max, p);
    }
    // Indices past the end would read outside the buffer: drop those triangles.
    std::vector<unsigned> indices;
    // A leftover of one or two indices is ignored: seven indices make two triangles.
    for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
        const unsigned a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
        const auto n = static_cast<unsigned>(m->positions.size());
        if (a < n && b < n && c < n) indices.insert(indices.end(), {a, b, c});
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    // Bound before the buffers, so that the attribute layout and the index buffer are recorded in
    // it.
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
    // Unbound at once, so that a later index buffer binding cannot change this mesh.
    glBindVertexArray(0);
    // Counts what was kept, not what came in. If every triangle was dropped it is 0, and mesh_for
    // then returns null for a custom mesh.
    g.index_count = static_cast<int>(indices.size());
    return g;
}

// Resetting the struct makes a second call do nothing, because the names are then zero.
void WorldRenderer::free_mesh(GpuMesh& m) const {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m = {};
}

// Gives the GPU copy of a renderer's mesh, uploading a custom one the first time it is met. Null
// means there is nothing to draw, and render skips the object.
const WorldRenderer::GpuMesh* WorldRenderer::mesh_for(const MeshRenderer& r) {
    if (r.mesh != PrimitiveMesh::Custom) return &primitives_[static_cast<int>(r.mesh)];
    if (!r.custom) return nullptr;
    // The key is the mesh data's address. The entry also holds a shared pointer to that data, so
    // the address cannot be reused by another mesh while the entry lives. Data changed in place is
    // not uploaded again.
    auto it = custom_.find(r.custom.get());
    if (it == custom_.end())
        it = custom_.emplace(r.custom.get(), CustomMesh{r.custom, upload(*r.custom)}).first;
    // A mesh with no usable triangle stays in the cache, so it is not uploaded anew each frame.
    return it->second.gpu.index_count > 0 ? &it->second.gpu : nullptr;
}

void WorldRenderer::prune_custom_meshes() {
    // A mesh only the cache still holds belongs to nothing any more.
    for (auto it = custom_.begin(); it != custom_.end();) {
        // A count of one is the cache's own pointer.
        if (it->second.data.use_count() == 1) {
            free_mesh(it->second.gpu);
            // erase returns the next entry; stepping the erased iterator would be invalid.
            it = custom_.erase(it);
        } else {
            ++it;
        }
    }
}

// Allocates both array textures without contents; ensure_patterns fills the layers that are read.
void WorldRenderer::make_textures() {
    for (unsigned* texture : {&textures_, &relief_}) {
        glGenTextures(1, texture);
        glBindTexture(GL_TEXTURE_2D_ARRAY, *texture);
        // The whole chain down to 1 x 1 is allocated, because a texture with a mip filter must
        // have its levels complete before it can be sampled.
        for (int level = 0; (kTextureSize >> level) >= 1; ++level)
            glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, kTextureSize >> level,
                         kTextureSize >> level, kTextureLayers, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
        // The nearer mip level only: blending two costs a software rasteriser a second
        // look-up, and on these busy patterns the change of level does not show.
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Pattern coordinates are lengths on the surface and run far outside 0 to 1, so the
        // picture has to repeat.
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
}

// Uploads the painted patterns, once. It waits if they are not finished: render first calls it
// when a poll says they are ready, but also as soon as a textured mesh turns up, where the wait
// cannot be put off. Before init the future is not valid and the call does nothing.
void WorldRenderer::ensure_patterns() {
    if (patterns_ready_ || !painting_.valid()) return;
    // Taken, not shared: the pictures are let go once they are on the GPU.
    const std::shared_ptr<const PaintedPatterns> painted = painting_.get();
    const PaintedPatterns& p = *painted;
    // The levels come made: building them on a software rasteriser is a drawing job of its own.
    auto upload_levels = [](unsigned texture, int layer, const auto& levels) {
        glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
        // An empty list of levels runs no step, so a picture not kept leaves its layer unwritten;
        // the shader chosen for that pattern does not read it.
        for (size_t level = 0; level < levels.size(); ++level) {
            const int size = kTextureSize >> level;
            // The bytes must match the size given here: level 3 is 32 x 32 with four bytes a
            // pixel, 4096 bytes.
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(level), 0, 0, layer, size, size,
                            1, GL_RGBA, GL_UNSIGNED_BYTE, levels[level].data());
        }
    };
    for (int layer = 0; layer < kTextureLayers; ++layer) {
        const auto at = static_cast<size_t>(layer);
        upload_levels(textures_, layer, p.levels[at]);
        upload_levels(relief_, layer, p.relief_levels[at]);
        // These three outlive the pictures. set_material reads the gain and the tint, and
        // surface_of reads one_tint_, so they have to be in place before a textured surface is
        // drawn.
        texture_gain_[at] = p.gains[at];
        tint_[at] = p.tints[at];
        one_tint_[at] = p.one_tint[at];
    }
    patterns_ready_ = true;
}

// Copies the lights that shine into this frame's list, with colours made linear.
void WorldRenderer::collect_lights(const Scene& scene, std::vector<LightData>& out) const {
    out.clear();
    for (const Light* l : scene.find_objects_of_type<Light>()) {
        // Dropping a range of zero or less also protects the 1 / range in set_lights and
        // relight_if_changed.
        if (!l->enabled || l->intensity <= 0 || l->range <= 0) continue;
        LightData d;
        d.position = l->object().position();
        d.range = l->range;
        // The intensity multiplies the linear colour, so doubling it doubles the light.
        d.color = to_linear(l->color) * l->intensity;
        d.spot = l->kind == Light::Kind::Spot;
        d.direction = l->object().forward();
        // Half the full angle, after keeping the angle between 1 and 179 degrees so that the cone
        // neither closes nor opens into a half-space.
        d.cos_outer = std::cos(math::clamp(l->spot_angle, 1.0f, 179.0f) * 0.5f * math::kDeg2Rad);
        d.strength = l->intensity;
        out.push_back(d);
    }
}

// Fills picked with at most limit indices into lights, strongest first. The bounds are in world
// space.
void WorldRenderer::pick_lights(const Vec3& lo, const Vec3& hi,
                                const std::vector<LightData>& lights, size_t limit,
                                std::vector<int>& picked) const {
    // Only lights whose range reaches the bounds, ranked by how strongly each lights their
    // nearest point, so a long floor still gets the lamp at its far end.
    std::vector<std::pair<float, int>> ranked;
    for (size_t i = 0; i < lights.size(); ++i) {
        const LightData& l = lights[i];
        // The point of the box closest to the light; for a light inside the box it is the light
        // itself, at distance 0.
        const Vec3 nearest = glm::clamp(l.position, lo, hi);
        const float d = glm::length(nearest - l.position);
        if (d >= l.range) continue;
        const float r = d / l.range;
        // A cheap likeness of the shader's falloff. A light of strength 2 at half its range scores
        // 2 * 0.25 / 3.5, about 0.14, and a light at the edge of its range scores close to 0.
        ranked.push_back({l.strength * (1 - r) * (1 - r) / (1 + 10 * r * r), static_cast<int>(i)});
    }
    const size_t n = std::min(ranked.size(), limit);
    // Only the first n need to be in order; the rest are dropped anyway.
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<long>(n), ranked.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    picked.clear();
    for (size_t i = 0; i < n; ++i) picked.push_back(ranked[i].second);
}

// Sends the picked lights to the program now in use, point lights in the first slots and spots
// behind them.
void WorldRenderer::set_lights(const Uniforms& u, const std::vector<int>& picked,
                               const std::vector<LightData>& lights) const {
    std::array<Vec4, kShaderLights> pos{}, color{}, spot{};
    // The shader's arrays have a fixed length, so a longer list is cut.
    const size_t n = std::min(picked.size(), static_cast<size_t>(kShaderLights));
    // Point lights first: the shader runs them through a loop without the cone.
    size_t slot = 0;
    int spot_start = 0;
    // Two passes over the same list. With a spot and two point lights picked, in that order, the
    // points take slots 0 and 1, the spot takes slot 2, and spot_start is 2.
    for (const bool spots : {false, true}) {
        if (spots) spot_start = static_cast<int>(slot);
        for (size_t i = 0; i < n; ++i) {
            const LightData& l = lights[static_cast<size_t>(picked[i])];
            if (l.spot != spots) continue;
            // The shader wants one over the range in w; collect_lights lets no zero range through.
            pos[slot] = Vec4(l.position, 1 / l.range);
            color[slot] = Vec4(l.color, 0);
            spot[slot] = Vec4(l.direction, l.cos_outer);
            ++slot;
        }
    }
    glUniform1i(u.light_count, static_cast<int>(n));
    glUniform1i(u.spot_start, spot_start);
    // With a count of zero the shader's loops end at once and old array contents are not read.
    if (n == 0) return;
    const auto count = static_cast<GLsizei>(n);
    glUniform4fv(u.light_pos, count, glm::value_ptr(pos[0]));
    glUniform4fv(u.light_color, count, glm::value_ptr(color[0]));
    glUniform4fv(u.light_spot, count, glm::value_ptr(spot[0]));
}

// Sets what depends on the material alone. The right program must already be in use, since
// glUniform writes to the current one.
void WorldRenderer::set_material(const Uniforms& u, const Material& m) const {
    const Vec3 albedo = to_linear(m.color);
    // Alpha is passed as it is: it is a share for blending, not a colour to square.
    glUniform4f(u.color, albedo.x, albedo.y, albedo.z, m.color.a);
    const Vec3 emission = to_linear(m.emission) * std::max(0.0f, m.emission_strength);
    glUniform3fv(u.emission, 1, glm::value_ptr(emission));
    // -1 stands for no pattern; surface_of gives such a material the plain shader, which does not
    // read the layer.
    const float layer =
        m.texture == Texture::None ? -1.0f : static_cast<float>(static_cast<int>(m.texture) - 1);
    glUniform1f(u.layer, layer);
    glUniform1f(u.tex_scale, m.texture_scale);
    // A negative shininess asks for the pattern's default; zero is a real value and means no
    // highlight.
    glUniform1f(u.shininess,
                m.shininess >= 0 ? math::clamp01(m.shininess) : default_shininess(m.texture));
    glUniform1f(u.bump, default_bump(m.texture));
    glUniform1f(u.tex_gain, layer >= 0 ? texture_gain_[static_cast<size_t>(layer)] : 1.0f);
    const Vec3 tint = layer >= 0 ? tint_[static_cast<size_t>(layer)] : Vec3(1);
    glUniform3fv(u.tint, 1, glm::value_ptr(tint));
}

// Like set_material, this writes to the program in use, so render repeats it for each one. Units 0
// and 1 are where set_opaque_state binds the two textures.
void WorldRenderer::set_frame_uniforms(const Uniforms& u, const FrameState& f) const {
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
int WorldRenderer::surface_of(const Material& m) const {
    if (m.texture == Texture::None) return 0;
    // True only after ensure_patterns has run, which render sees to before it draws a textured
    // mesh.
    if (one_tint_[static_cast<size_t>(static_cast<int>(m.texture) - 1)]) return 2;
    return default_bump(m.texture) <= 0 ? 1 : 3;
}

// The place of a variant in lit_. With four kinds of surface, baked surface 2 with spots is (4 +
// 2) * 2 + 1 = 13. The baked variants all follow the others, and the warm-up relies on that.
size_t WorldRenderer::lit_index(bool baked, int surface, bool spots) {
    return static_cast<size_t>(((baked ? kSurfaceKinds : 0) + surface) * 2 + (spots ? 1 : 0));
}

// Decides whether a surface needs the costlier SPOTS shader.
bool WorldRenderer::any_spot(const std::vector<int>& picked, const std::vector<LightData>& lights) {
    return std::any_of(picked.begin(), picked.end(),
                       [&](int i) { return lights[static_cast<size_t>(i)].spot; });
}

const WorldRenderer::LitProgram* WorldRenderer::lit_program(bool baked, int surface, bool spots) {
    const size_t index = lit_index(baked, surface, spots);
    std::unique_ptr<LitProgram>& slot = lit_[index];
    // Built once when first needed; one that does not build is not tried again every frame.
    if (!slot && !lit_tried_[index]) {
        lit_tried_[index] = true;
        slot = build_lit(baked, surface, spots);
        if (slot) {
            // A program built in mid-frame has missed the loop in render that sets the frame's
            // uniforms, so it gets them here from frame_state_. It is also the one in use
            // afterwards, and current_program_ has to say so.
            glUseProgram(slot->program.id());
            set_frame_uniforms(slot->u, frame_state_);
            current_program_ = slot->program.id();
        }
    }
    return slot.get();
}

// Makes the shader for this surface current and returns its locations. Call it before setting
// uniforms, and ask again for each material, as the program may differ.
const WorldRenderer::Uniforms& WorldRenderer::use(bool baked, const Material& m, bool spots) {
    const int surface = surface_of(m);
    // Should a shader built late not build, the surface goes without its spots, or plain (a
    // shader built with the renderer).
    const LitProgram* found = lit_program(baked, surface, spots);
    if (!found) found = lit_program(baked, surface, false);
    if (!found) found = lit_[lit_index(baked, 0, false)].get();
    const LitProgram& p = *found;
    // Switching programs is skipped when the right one is already current. This works only if
    // current_program_ is kept true by whoever calls glUseProgram between meshes.
    if (current_program_ != p.program.id()) {
        glUseProgram(p.program.id());
        current_program_ = p.program.id();
    }
    return p.u;
}

// Called twice with the same list, once for the opaque and once for the see-through items; each
// call skips the others. The order of the list is the caller's business.
void WorldRenderer::draw_meshes(const std::vector<DrawItem>& items,
                                const std::vector<LightData>& lights, bool transparent) {
    std::vector<int> picked;
    const GpuMesh* bound = nullptr;
    for (const DrawItem& it : items) {
        const Material& m = it.renderer->material;
        if ((m.color.a < 0.99f) != transparent) continue;
        pick_lights(it.lo, it.hi, lights, kMaxLightsPerObject, picked);
        const Uniforms& u = use(false, m, any_spot(picked, lights));
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(it.model));
        set_lights(u, picked, lights);
        // The inverse transpose keeps normals square to the surface under uneven scale: stretching
        // x by 2 halves the normal's x, where the plain matrix would double it. The shader brings
        // it back to unit length.
        const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(it.model)));
        glUniformMatrix3fv(u.normal_matrix, 1, GL_FALSE, glm::value_ptr(normal_matrix));
        // The object's scale is multiplied back into the pattern's coordinates, so a larger box
        // shows more of the pattern and not a larger one.
        glUniform3fv(u.object_scale, 1, glm::value_ptr(it.scale));
        set_material(u, m);
        ++stats_.objects_drawn;
        // Neighbours in the list that share a mesh keep its vertex array bound.
        if (bound != it.mesh) {
            glBindVertexArray(it.mesh->vao);
            bound = it.mesh;
        }
        glDrawElements(GL_TRIANGLES, it.mesh->index_count, GL_UNSIGNED_INT, nullptr);
    }
}

// One vertex array serves all the batches, and their vertices are already in the world, so no
// model matrix is set. Each batch needs its lights picked and its vertices lit beforehand in this
// frame's render.
void WorldRenderer::draw_baked(const std::vector<const BakedBatch*>& batches,
                               const std::vector<LightData>& lights) {
    glBindVertexArray(baked_mesh_.vao);
    for (const BakedBatch* b : batches) {
        const Material& m = baked_materials_[static_cast<size_t>(b->material)];
        const Uniforms& u = use(true, m, any_spot(b->lights, lights));
        // The point lights among them already lie in the vertices; the baked shaders read only the
        // spots from here.
        set_lights(u, b->lights, lights);
        set_material(u, m);
        ++stats_.batches_drawn;
        // The last argument is an offset in bytes into the index buffer, so the first index is
        // multiplied by the size of one.
        glDrawElements(
            GL_TRIANGLES, b->index_count, GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<size_t>(b->first_index) * sizeof(unsigned)));
    }
}

namespace {

// Exact comparison is meant: an untouched value stays equal to itself. A new field of Material
// that changes the look must be added here, or differing surfaces would share a batch and a change
// would go unnoticed.
bool same_material(const Material& a, const Material& b) {
    auto same_color = [](const Color& x, const Color& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    return same_color(a.color, b.color) && a.texture == b.texture &&
           a.texture_scale == b.texture_scale && same_color(a.emission, b.emission) &&
           a.emission_strength == b.emission_strength && a.shininess == b.shininess;
}

// Flat-faced, opaque and held by the world without a body: a wall, a floor, a step; or a part
// the scene says stands still, unless a body carries it.
bool may_bake(const MeshRenderer& r) {
    // Boxes and planes have flat faces, which the baked shader requires: it takes one normal for a
    // whole triangle.
    if (r.mesh != PrimitiveMesh::Box && r.mesh != PrimitiveMesh::Plane) return false;
    // See-through surfaces have to be sorted and blended, which draw_baked does not do.
    if (r.material.color.a < 0.99f) return false;
    if (r.stands_still && !r.object().get_in_parent<Rigidbody>()) return true;
    // One enabled solid collider without a body is enough. Triggers do not count.
    for (const Collider* c : r.object().get_all<Collider>())
        if (c->enabled() && !c->is_trigger && !c->attached_rigidbody()) return true;
    return false;
}

}  // namespace

// Compares what stands still now with what was baked and bakes again only on a difference.
// candidates is the caller's list, and what has moved is taken out of it.
void WorldRenderer::refresh_baked(const Scene& scene, std::vector<StaticMember>& candidates) {
    // After a new load the old pointers say nothing about the new scene, so the members and the
    // moved set are forgotten and baking is forced, even if both lists are empty.
    if (scene.engine().scene_loads() != baked_scene_load_) {
        baked_scene_load_ = scene.engine().scene_loads();
        moved_.clear();
        baked_members_.clear();
        baked_dirty_ = true;
    }
    // Something that was baked and has moved (or changed its look) is drawn on its own from now
    // on: it is not the kind of thing that stands still.
    bool same = candidates.size() == baked_members_.size();
    // Compared place by place, which counts on the scene listing its renderers in a steady order.
    // The first difference ends the loop, as the batches must be rebuilt in any case.
    for (size_t i = 0; same && i < candidates.size(); ++i) {
        const StaticMember& now = candidates[i];
        const StaticMember& was = baked_members_[i];
        // Another renderer in this place means that something came or went; nothing is marked as
        // moved for that.
        if (now.renderer != was.renderer) {
            same = false;
        } else if (now.model != was.model || !same_material(now.material, was.material)) {
            // Stays marked until the next scene load, so a door that opens and stops again does
            // not cause bake after bake.
            moved_.insert(now.renderer);
            same = false;
        }
    }
    if (same && !baked_dirty_) return;
    std::erase_if(candidates, [&](const StaticMember& m) { return moved_.count(m.renderer) > 0; });
    // Every lamp, lit or not this frame: one that flickers may be dark just now.
    std::vector<Vec3> lamps;
    // Range is tested, not intensity or enabled, because the grid has to be fine enough for a lamp
    // that comes on later.
    for (const Light* l : scene.find_objects_of_type<Light>())
        if (l->range > 0) lamps.push_back(l->object().position());
    rebuild_baked(candidates, lamps);
}

namespace {

// Light changes across a face about as fast as the nearest lamp in front of it is near: a face
// far from every lamp (a floor under a high ceiling) is lit smoothly enough on a coarser grid.
float grid_near_lamps(const std::vector<Vec3>& lamps, const Vec3& lo, const Vec3& hi,
                      const Vec3& normal) {
    // Stands for "no lamp"; if none is found in front, the clamp below turns it into the coarsest
    // grid.
    float nearest = 1e30f;
    for (const Vec3& lamp : lamps) {
        const Vec3 closest = glm::clamp(lamp, lo, hi);
        // A lamp behind the face or in its plane gives it no light and must not make its grid
        // finer.
        if (glm::dot(lamp - closest, normal) > 0)
            nearest = std::min(nearest, glm::length(closest - lamp));
    }
    // A lamp 2 units away asks for a grid of 1.2, within the two limits.
    return math::clamp(0.6f * nearest, WorldRenderer::kBakeGridSize,
                       WorldRenderer::kBakeCoarsestGridSize);
}

}  // namespace

// Replaces all the batches. The member list is kept for refresh_baked to compare with the next
// frame.
void WorldRenderer::rebuild_baked(const std::vector<StaticMember>& members,
                                  const std::vector<Vec3>& lamps) {
    baked_members_ = members;
    baked_dirty_ = false;
    baked_materials_.clear();
    std::vector<StaticPiece> pieces;
    for (const StaticMember& m : members) {
        // Equal materials share one entry, so their pieces can share batches.
        auto found = std::find_if(baked_materials_.begin(), baked_materials_.end(),
                                  [&](const Material& x) { return same_material(x, m.material); });
        // insert returns a fresh iterator, which matters because growing the vector makes the old
        // ones invalid.
        if (found == baked_materials_.end())
            found = baked_materials_.insert(baked_materials_.end(), m.material);
        StaticPiece p;
        p.mesh = &primitive_mesh(m.renderer->mesh);
        p.model = m.model;
        p.scale = m.renderer->object().lossy_scale();
        p.material = static_cast<int>(found - baked_materials_.begin());
        pieces.push_back(p);
    }
    // The callback answers, for a face's bounds and normal, how finely it is to be cut.
    std::vector<StaticBatch> batches = bake_static_batches(
        pieces, kBakeCellSize, [&](const Vec3& lo, const Vec3& hi, const Vec3& normal) {
            return grid_near_lamps(lamps, lo, hi, normal);
        });

    // Into one buffer, each batch let go once copied so the copies do not pile up.
    size_t vertex_total = 0, index_total = 0;
    // Sizes are summed first so that the big vectors are allocated once.
    for (const StaticBatch& b : batches) {
        vertex_total += b.vertices.size();
        index_total += b.indices.size();
    }
    std::vector<BakedVertex> vertices;
    std::vector<unsigned> indices;
    vertices.reserve(vertex_total);
    indices.reserve(index_total);
    baked_.clear();
    for (StaticBatch& b : batches) {
        // A batch's indices count from its own first vertex, so they are shifted by the vertices
        // already copied: after a batch of 100, index 3 becomes 103.
        const auto base = static_cast<unsigned>(vertices.size());
        BakedBatch batch;
        batch.material = b.material;
        batch.first_index = static_cast<int>(indices.size());
        batch.index_count = static_cast<int>(b.indices.size());
        batch.first_vertex = vertices.size();
        batch.vertex_count = b.vertices.size();
        batch.lo = b.lo;
        batch.hi = b.hi;
        baked_.push_back(std::move(batch));
        vertices.insert(vertices.end(), b.vertices.begin(), b.vertices.end());
        for (unsigned i : b.indices) indices.push_back(base + i);
        b = StaticBatch{};
    }
    upload_baked(vertices, indices);
    baked_vertices_.clear();
    // The old copy is let go before the new one is reserved, so both need not be in memory
    // together.
    baked_vertices_.shrink_to_fit();
    baked_vertices_.reserve(vertices.size());
    // Kept on the CPU for light_vertices, in the same order as the GPU buffer, so first_vertex
    // fits both.
    for (const BakedVertex& v : vertices) baked_vertices_.push_back(LitVertex::of(v));
}

// The first call also makes the vertex array and its three buffers; later calls only refill them,
// and the layout stays.
void WorldRenderer::upload_baked(const std::vector<BakedVertex>& vertices,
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
        // Locations 0 to 4 are those of the BAKED half of kLitVertex, 5 and 6 below are its
        // lights.
        attr(0, 3, offsetof(BakedVertex, position));
        attr(1, 3, offsetof(BakedVertex, normal));
        attr(2, 2, offsetof(BakedVertex, uv));
        attr(3, 3, offsetof(BakedVertex, tangent));
        attr(4, 3, offsetof(BakedVertex, bitangent));
        // Light has a buffer of its own, so relighting a batch does not touch the positions and
        // patterns.
        glGenBuffers(1, &baked_light_vbo_);
        glBindBuffer(GL_ARRAY_BUFFER, baked_light_vbo_);
        // Diffuse and the lights' mean direction, three halves each.
        const auto light_stride = static_cast<GLsizei>(sizeof(PackedVertexLight));
        // Location 5 starts at byte 0 and location 6 at byte 6, after three halves of two bytes.
        for (GLuint i = 0; i < 2; ++i) {
            glEnableVertexAttribArray(5 + i);
            glVertexAttribPointer(5 + i, 3, GL_HALF_FLOAT, GL_FALSE, light_stride,
                                  reinterpret_cast<void*>(i * 3 * sizeof(std::uint16_t)));
        }
    }
    // The index buffer is part of the vertex array's state, so this has to be bound before the
    // index data is sent on later calls.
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
    // Reserves room without contents. rebuild_baked makes its batches with lit false, so
    // relight_if_changed fills a batch's part before it is drawn.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertexLight)), nullptr,
                 GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
}

// Sums the point lights into a batch's vertices again, but only when they differ from the last
// time. b.lights must hold this frame's picks.
void WorldRenderer::relight_if_changed(BakedBatch& b, const std::vector<LightData>& lights) {
    // A member used as scratch space, so that asking about many batches each frame does not
    // allocate each time.
    std::vector<PointLight>& now = lights_now_;
    now.clear();
    for (int i : b.lights) {
        const LightData& l = lights[static_cast<size_t>(i)];
        // Spots are left out, as the fragment shader adds them per pixel; a moving torch therefore
        // causes no relighting.
        if (!l.spot) now.push_back({l.position, 1 / l.range, l.color});
    }
    // The lists are compared in order, so lights that merely change rank also cause a relight.
    if (b.lit && now == b.lit_with) return;
    light_vertices(baked_vertices_, b.first_vertex, b.vertex_count, now, relit_);
    packed_.resize(relit_.size());
    std::transform(relit_.begin(), relit_.end(), packed_.begin(), PackedVertexLight::of);
    glBindBuffer(GL_ARRAY_BUFFER, baked_light_vbo_);
    // Overwrites this batch's stretch of the buffer and leaves its neighbours alone.
    glBufferSubData(
        GL_ARRAY_BUFFER, static_cast<GLintptr>(b.first_vertex * sizeof(PackedVertexLight)),
        static_cast<GLsizeiptr>(packed_.size() * sizeof(PackedVertexLight)), packed_.data());
    b.lit_with = now;
    b.lit = true;
    ++stats_.batches_relit;
}

// Used by both render and the warm-up, so that shaders are first drawn with the state they will
// meet later.
void WorldRenderer::set_opaque_state() const {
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
    // Unit 1 is bound first so that unit 0 is left active, where later texture calls expect to
    // work.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, relief_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textures_);
}

// A software rasteriser turns a shader into machine code the first time it draws with it, which
// would all land on the house's first frame. Frames before that (the start menu's) each draw
// one shader's triangle, squeezed to nothing, with the state the world is drawn in.
void WorldRenderer::warm_up_next_program() {
    while (warmed_up_ < lit_.size() && !lit_[warmed_up_]) ++warmed_up_;
    // Every slot has been passed. A variant built later at a place already passed gets no warm-up.
    if (warmed_up_ >= lit_.size()) return;
    const size_t index = warmed_up_++;
    const LitProgram& p = *lit_[index];
    set_opaque_state();
    glUseProgram(p.program.id());
    // A matrix of zeros sends each vertex to the same point, so the triangle covers no pixel.
    const Mat4 nowhere(0);
    glUniformMatrix4fv(p.u.view_proj, 1, GL_FALSE, glm::value_ptr(nowhere));
    glUniform1i(p.u.textures, 0);
    glUniform1i(p.u.relief, 1);
    glUniform1i(p.u.light_count, 0);
    glUniform1i(p.u.spot_start, 0);
    // The vertex array has to offer the attributes the shader reads: the baked layout from the
    // first baked index on, the box's for those before it.
    const bool baked = index >= lit_index(true, 0, false);
    glBindVertexArray(baked ? baked_mesh_.vao : primitives_[0].vao);
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    // This goes past use(), but render sets current_program_ back to 0 before the frame's first
    // real draw.
    glUseProgram(0);
}

// Draws one frame into the framebuffer now bound. The steps depend on each other: gather items and
// occluders, refresh the batches, test visibility, light the visible batches, then draw.
void WorldRenderer::render(const Scene& scene, Vec2 size, double seconds) {
    ++frame_;
    stats_ = {};
    const Environment* env_component = nullptr;
    // The first Environment found counts; without one the defaults below apply.
    for (const Environment* e : scene.find_objects_of_type<Environment>()) {
        env_component = e;
        break;
    }
    const Environment defaults;
    const Environment& env = env_component ? *env_component : defaults;

    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    glClearColor(env.clear_color.r, env.clear_color.g, env.clear_color.b, 1);
    // glClear obeys the write masks, so both are switched on before it.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    warm_up_next_program();
    // A wait of zero only asks whether the painting is done, so frames before the first textured
    // mesh do not stall.
    if (!patterns_ready_ && painting_.valid() &&
        painting_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        ensure_patterns();
    const Camera* camera = main_camera(scene);
    // Without a camera or an area the frame is just the clear colour, but the warm-up and the
    // pattern upload above have had their turn.
    if (!camera || size.x <= 0 || size.y <= 0) return;
    const CameraView view = CameraView::of(*camera, size);
    const Mat4 view_proj = view.view_projection();
    const auto planes = frustum_planes(view_proj);

    std::vector<LightData> lights;
    collect_lights(scene, lights);
    stats_.lights = static_cast<int>(lights.size());

    std::vector<DrawItem> items;
    std::vector<StaticMember> still;
    // begin, add_box, finish, visible: the occlusion test has to be used in that order, so no item
    // can be tested until all the occluders are in.
    occlusion_.begin(view_proj, view.position, view.near_clip, view.aspect());
    for (const MeshRenderer* r : scene.find_objects_of_type<MeshRenderer>()) {
        if (!r->enabled) continue;
        const GpuMesh* mesh = mesh_for(*r);
        if (!mesh) continue;
        // From here on the pattern is needed, so this waits for the painting if it must.
        if (r->material.texture != Texture::None) ensure_patterns();
        const Mat4 model = r->object().local_to_world();
        const Vec3 scale = r->object().lossy_scale();
        // Asked before the baking test below, whose continue would otherwise keep the standing
        // walls from being occluders.
        if (hides_what_is_behind(*r, mesh->bounds_max - mesh->bounds_min, scale)) {
            // Only an occluder in the view can hide anything.
            const Vec3 centre = Vec3(model * Vec4((mesh->bounds_min + mesh->bounds_max) * 0.5f, 1));
            const float radius = glm::length((mesh->bounds_max - mesh->bounds_min) * scale) * 0.5f;
            if (sphere_visible(planes, centre, radius))
                occlusion_.add_box(model, mesh->bounds_min, mesh->bounds_max);
        }
        if (may_bake(*r) && !moved_.count(r)) {
            // Not culled here: the list must be the same wherever the camera looks, or
            // refresh_baked would bake again at each turn.
            still.push_back({r, model, r->material});
            continue;
        }
        DrawItem it{r, mesh, model, scale, {}, {}, 0};
        // World bounds from the eight corners of the local box.
        it.lo = Vec3(1e30f);
        it.hi = Vec3(-1e30f);
        // Each bit of c picks the low or high side of one axis: 5, binary 101, is high x, low y,
        // high z.
        for (int c = 0; c < 8; ++c) {
            const Vec3 local{(c & 1) ? mesh->bounds_max.x : mesh->bounds_min.x,
                             (c & 2) ? mesh->bounds_max.y : mesh->bounds_min.y,
                             (c & 4) ? mesh->bounds_max.z : mesh->bounds_min.z};
            const Vec3 w = Vec3(it.model * Vec4(local, 1));
            it.lo = glm::min(it.lo, w);
            it.hi = glm::max(it.hi, w);
        }
        const Vec3 centre = (it.lo + it.hi) * 0.5f;
        // The sphere round the world box is a little larger than the mesh, so the error is toward
        // drawing.
        if (!sphere_visible(planes, centre, glm::length(it.hi - centre))) {
            ++stats_.objects_culled;
            continue;
        }
        it.distance = glm::length(centre - view.position);
        items.push_back(it);
    }
    // Has to come before the loop over baked_, which it may replace, and whose elements are
    // pointed to until the end of the frame.
    refresh_baked(scene, still);
    occlusion_.finish();
    std::erase_if(items, [&](const DrawItem& it) {
        const bool hidden = !occlusion_.visible(it.lo, it.hi);
        stats_.objects_occluded += hidden ? 1 : 0;
        return hidden;
    });
    // Near to far, so hidden pixels fail the depth test before they are shaded.
    std::sort(items.begin(), items.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });

    std::vector<const BakedBatch*> batches;
    for (BakedBatch& b : baked_) {
        const Vec3 centre = (b.lo + b.hi) * 0.5f;
        if (!sphere_visible(planes, centre, glm::length(b.hi - centre))) continue;
        if (!occlusion_.visible(b.lo, b.hi)) {
            ++stats_.batches_occluded;
            continue;
        }
        b.distance = glm::length(centre - view.position);
        // A batch may carry as many lights as the shader has slots, since its point lights cost
        // nothing per pixel.
        pick_lights(b.lo, b.hi, lights, kShaderLights, b.lights);
        // Done after the visibility tests, so a lamp flickering in an unseen room costs no
        // relighting.
        relight_if_changed(b, lights);
        stats_.batch_lights += static_cast<int>(b.lights.size());
        batches.push_back(&b);
    }
    std::sort(batches.begin(), batches.end(),
              [](const BakedBatch* a, const BakedBatch* b) { return a->distance < b->distance; });

    FrameState frame;
    frame.view_proj = view_proj;
    frame.camera = view.position;
    frame.ambient = to_linear(env.ambient);
    frame.fog_color = to_linear(env.fog_color);
    frame.fog = {env.fog_start, env.fog_end};
    frame.screen = size;
    // Wrapped at 1000 seconds, because a float that grows with hours of play loses the fractions
    // the grain is moved by.
    frame.time = static_cast<float>(std::fmod(seconds, 1000.0));

    set_opaque_state();
    // Kept for a shader that lit_program builds while drawing.
    frame_state_ = frame;
    // Uniforms belong to a program, so each one built so far needs its own copy of the frame's
    // values.
    for (const auto& p : lit_) {
        if (!p) continue;
        glUseProgram(p->program.id());
        set_frame_uniforms(p->u, frame);
    }
    // The loop has left some program bound; zero matches none, so the next use() binds its own.
    current_program_ = 0;

    // Opaque surfaces near to far: on a software rasteriser a depth pre-pass costs about what
    // it saves once the order is right, and its second trip through the vertices shows when
    // there are many threads to shade.
    draw_baked(batches, lights);
    draw_meshes(items, lights, false);

    // See-through surfaces are still tested against depth but do not write it, or a near pane
    // would cut out what is blended later behind it.
    glDepthMask(GL_FALSE);
    // See-through surfaces far to near, over what is behind them, both sides showing.
    std::reverse(items.begin(), items.end());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    draw_meshes(items, lights, true);
    glBindVertexArray(0);

    draw_effects(scene, view, lights, seconds);
    // Depth writing goes back on and the tests go off, so that whatever is drawn next does not
    // inherit them.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    // After the last draw, when no item's mesh pointer is used any more.
    if (frame_ % 300 == 0) prune_custom_meshes();
}

// Draws one list of quads and empties it. draw_effects must have the effects program and vertex
// array bound already.
void WorldRenderer::flush_effects(std::vector<EffectVertex>& verts, bool additive, int mode) {
    if (verts.empty()) return;
    const EffectUniforms& u = *fx_;
    glUniform1i(u.mode, mode);
    glUniform1i(u.additive, additive ? 1 : 0);
    // For additive quads the shader has multiplied alpha into the colour, so both factors are one.
    if (additive)
        glBlendFunc(GL_ONE, GL_ONE);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, effects_vbo_);
    // New storage with each call, so an earlier draw that still reads the old data is not
    // disturbed.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(EffectVertex)),
                 verts.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
    verts.clear();
}

namespace {

void add_quad(std::vector<WorldRenderer::EffectVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d,
              Vec4 color);

}  // namespace

// Builds the frame's sprites and lines as world-space triangles on the CPU and draws them last,
// tested against the depth of the opaque surfaces but writing none.
void WorldRenderer::draw_effects(const Scene& scene, const CameraView& view,
                                 const std::vector<LightData>& lights, double /*seconds*/) {
    const EffectUniforms& u = *fx_;
    glUseProgram(effects_.id());
    glUniformMatrix4fv(u.view_proj, 1, GL_FALSE, glm::value_ptr(view.view_projection()));
    glUniform3fv(u.camera, 1, glm::value_ptr(view.position));
    const Environment* env = scene.find_object_of_type<Environment>();
    const Environment defaults;
    const Environment& e = env ? *env : defaults;
    glUniform2f(u.fog, e.fog_start, e.fog_end);
    // Not made linear, unlike in render: the effects shader writes screen colours directly, with
    // no square root at the end.
    glUniform3f(u.fog_color, e.fog_color.r, e.fog_color.g, e.fog_color.b);
    glBindVertexArray(effects_vao_);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);

    // The camera's own axes in the world; quads spanned by them face the screen.
    const Vec3 right = view.rotation * Vec3{1, 0, 0};
    const Vec3 up = view.rotation * Vec3{0, 1, 0};
    std::vector<EffectVertex> soft, glow, lines_core, lines_glow;
    auto billboard = [&](std::vector<EffectVertex>& out, Vec3 c, float size, Vec4 color) {
        const Vec3 r = right * (size * 0.5f), v = up * (size * 0.5f);
        const size_t first = out.size();
        add_quad(out, c - r - v, c + r - v, c + r + v, c - r + v, color);
        const Vec2 uvs[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
        // add_quad leaves the uvs at zero, so they are written afterwards, in its corner order a,
        // b, c, a, c, d.
        for (int i = 0; i < 6; ++i) out[first + static_cast<size_t>(i)].uv = uvs[i];
    };

    std::vector<Particle> live;
    for (const ParticleSystem* ps : scene.find_objects_of_type<ParticleSystem>()) {
        ps->live_particles_at(scene.engine().time().time, live);
        for (const Particle& p : live) {
            const Vec4 c{p.color.r, p.color.g, p.color.b, p.color.a};
            billboard(ps->additive ? glow : soft, p.position, p.size, c);
        }
        stats_.particles += static_cast<int>(live.size());
    }

    // Lamps glow a little in the dusty air; walls in front still hide the glow.
    for (const LightData& l : lights) {
        const float dist = glm::length(l.position - view.position);
        // Skips a lamp at the eye, which also avoids dividing by a distance near zero. The limit
        // exceeds the 0.25 step toward the camera below, so the glow stays in front of the eye.
        if (dist < 0.3f) continue;
        const Vec3 toward = (view.position - l.position) / dist;
        // A lamp with a range of 10 gets a glow 1.1 units across.
        const float size = 0.5f + 0.06f * l.range;
        const Vec3 lin = l.color;
        // Light colours were made linear by collect_lights; the square root takes them back to
        // screen terms.
        const Vec3 srgb{std::sqrt(lin.x), std::sqrt(lin.y), std::sqrt(lin.z)};
        const float k = l.spot ? 0.12f : 0.22f;
        billboard(glow, l.position + toward * 0.25f, size, Vec4(srgb * k, 1));
    }

    for (const LineRenderer* lr : scene.find_objects_of_type<LineRenderer>()) {
        // A single point makes no segment.
        if (!lr->enabled || lr->points.size() < 2) continue;
        const Vec4 c{lr->color.r, lr->color.g, lr->color.b, lr->color.a};
        for (size_t i = 0; i + 1 < lr->points.size(); ++i) {
            const Vec3 a = line_point(*lr, i), b = line_point(*lr, i + 1);
            // Square to both the segment and the way to the eye, so the flat strip shows its broad
            // side to the camera.
            Vec3 side = glm::cross(b - a, view.position - (a + b) * 0.5f);
            // The cross product vanishes for a segment of no length or one pointing at the eye,
            // and normalising it would divide by zero.
            if (glm::length(side) < 1e-8f) continue;
            side = glm::normalize(side);
            // Each segment is drawn twice: a core of the given width, and a glow five times as
            // wide at 0.35 of the colour.
            for (auto [list, w, col] :
                 {std::tuple{&lines_core, lr->width, c},
                  std::tuple{&lines_glow, lr->width * 5, c * Vec4(0.35f, 0.35f, 0.35f, 1)}}) {
                const Vec3 s = side * (w * 0.5f);
                const size_t first = list->size();
                add_quad(*list, a - s, b - s, b + s, a + s, col);
                // v runs from -1 to 1 across the strip, where the shader softens the edges.
                const Vec2 uvs[6] = {{0, -1}, {1, -1}, {1, 1}, {0, -1}, {1, 1}, {0, 1}};
                for (int k = 0; k < 6; ++k) (*list)[first + static_cast<size_t>(k)].uv = uvs[k];
            }
        }
    }
    // Blended lists come before additive ones, so that a soft sprite does not cover light already
    // added.
    flush_effects(soft, false, 0);
    flush_effects(lines_core, false, 1);
    flush_effects(lines_glow, true, 1);
    flush_effects(glow, true, 0);
    glBindVertexArray(0);
}

namespace {

void add_quad(std::vector<WorldRenderer::EffectVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d,
              Vec4 color) {
    // Two triangles that share the edge from a to c. Callers that set uvs depend on this order and
    // on there being six vertices.
    for (const Vec3& p : {a, b, c, a, c, d}) out.push_back({p, {0, 0}, color});
}

}  // namespace

}  // namespace hh
