#pragma once

// A frame's finished list of what to draw, as the front end hands it to a back end: every
// decision made (what is seen, in which order, by which lights), so a back end only turns it
// into calls of its graphics interface. Valid until the scene next changes.

#include <cstddef>
#include <vector>

#include "engine/render/baked_lighting.h"
#include "engine/render/render_components.h"
#include "engine/render/scene_lights.h"
#include "engine/render/static_batching.h"

namespace hh {

// What the whole frame shares: the camera and the air.
struct FrameLook {
    Mat4 view_proj{1};
    Vec3 camera{0, 0, 0}, ambient{0, 0, 0}, fog_color{0, 0, 0};  // linear
    Vec2 fog{0, 0}, screen{0, 0};                                // fog start and end
    float time = 0;
};

// A run of DrawList::picked: the lights of one draw.
struct LightSpan {
    int first = 0, count = 0;
};

// An object drawn on its own.
struct MeshDraw {
    const MeshRenderer* renderer = nullptr;  // its mesh and material
    Mat4 model{1};
    Vec3 scale{1, 1, 1};
    LightSpan lights;
    bool transparent = false;
};

// A baked batch: a range of the baked indices in one material.
struct BatchDraw {
    int material = 0;
    int first_index = 0, index_count = 0;
    LightSpan lights;
};

// New light for COUNT baked vertices from FIRST_VERTEX, at DrawList::relit_light[FROM..).
struct RelitRange {
    size_t first_vertex = 0, from = 0, count = 0;
};

// A corner of a sprite or a line's quad.
struct EffectVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
};

struct RenderStats {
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

struct DrawList {
    Color clear_color{0, 0, 0, 1};
    bool has_view = false;       // without a camera only the clear colour
    bool uses_patterns = false;  // a surface in the scene shows a pattern
    FrameLook look;
    Color effects_fog_color{0, 0, 0, 1};  // as it looks on screen

    std::vector<SceneLight> lights;
    std::vector<int> picked;  // indices into lights, by LightSpan
    // Opaque ones near to far, then see-through ones far to near.
    std::vector<MeshDraw> meshes;
    std::vector<BatchDraw> batches;  // near to far
    const std::vector<Material>* batch_materials = nullptr;

    // The baked geometry, when it was made again this frame; null otherwise.
    const std::vector<BakedVertex>* baked_vertices = nullptr;
    const std::vector<unsigned>* baked_indices = nullptr;
    std::vector<RelitRange> relit;
    std::vector<PackedVertexLight> relit_light;

    // Soft sprites, lines' cores, lines' glow and glowing sprites, drawn in that order.
    std::vector<EffectVertex> soft, lines_core, lines_glow, glow;

    RenderStats stats;
};

}  // namespace hh
