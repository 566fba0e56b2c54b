#include "app/world_shaders.h"

namespace hh {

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

}  // namespace hh
