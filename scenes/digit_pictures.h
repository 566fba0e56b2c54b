#pragma once

// Digits drawn in the world: seven-segment figures built from thin boxes on the front (+Z) face
// of a digit plate, one child "Picture_<value>" per value the plate can show, all hidden; the
// plate's Universal_password_element shows the one for the value it draws.

#include <vector>

#include "engine/core/scene.h"
#include "engine/render/render_components.h"

namespace hh::digit_pictures {

// Adds the pictures of 0 .. PLATE_LOOKS.size() - 1 to PLATE, a unit box scaled to PLATE_SIZE. Each
// figure is drawn dark on a light plate look and light on a dark one, so it reads on every value.
void add(Scene& scene, GameObject& plate, const Vec3& plate_size,
         const std::vector<Material>& plate_looks);

// Which of the segments a b c d e f g (top, upper right, lower right, bottom, lower left,
// upper left, middle) a digit lights.
const char* segments_of(int digit);

}  // namespace hh::digit_pictures
