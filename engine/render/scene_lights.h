#pragma once

// The scene's lamps as the shaders take them, and the few of them that light a given box.

#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/render_components.h"

namespace hh {

struct SceneLight {
    Vec3 position{0, 0, 0};
    float range = 1;
    Vec3 color{0, 0, 0};  // linear, times intensity
    bool spot = false;
    Vec3 direction{0, 0, 1};
    float cos_outer = 0;
    float strength = 0;  // for ranking
};

// Colours are written as they look on screen; light adds up in linear terms. The shaders use a
// gamma of 2 both ways (a square root is far cheaper than a power on a software rasteriser).
Vec3 to_linear(const Color& c);

// A lit lamp as the shaders take it; false for one that gives no light now.
bool scene_light_of(const Light& light, SceneLight& out);

// Picks into PICKED at most LIMIT of LIGHTS (their indices) whose range reaches the world box
// LO..HI, strongest first. RANKED is room for the work, kept to spare allocations.
void pick_lights(const Vec3& lo, const Vec3& hi, const std::vector<SceneLight>& lights,
                 size_t limit, std::vector<std::pair<float, int>>& ranked,
                 std::vector<int>& picked);

}  // namespace hh
