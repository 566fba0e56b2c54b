#pragma once

// The frame's sprites and lines as camera-facing quads: particles, the glow of lamps in dusty
// air, and lines (lasers, aiming lines) with a soft glow around their core.

#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/projection.h"
#include "engine/render/render_registry.h"

namespace hh {

// Appends to LIST's soft, glow and lines vectors what REGISTRY's particle systems (at game time
// NOW), LIST's lights and REGISTRY's lines show through VIEW; counts the particles.
void add_effect_sprites(RenderRegistry& registry, const CameraView& view, double now,
                        DrawList& list);

}  // namespace hh
