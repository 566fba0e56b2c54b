#pragma once

// What fills the second level, all from primitives: pipes along the ceilings, machines with
// glowing dials, tanks, shelves of crates, the laboratory's benches and specimen tanks, the
// cells' cots, the robot bay's chargers and the control room's consoles.

#include "engine/core/scene.h"

namespace hh::second_level {

void build_furniture(Scene& scene);

}  // namespace hh::second_level
