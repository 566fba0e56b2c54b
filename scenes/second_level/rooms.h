#pragma once

// The second level's shell: floors, ceilings and concrete walls with their doorways and arches,
// the elevator shaft's surround, and the interior doors (unlocked; pursuers open them).

#include <vector>

#include "engine/core/scene.h"
#include "scenes/props.h"

namespace hh::second_level {

struct Shell {
    std::vector<props::DoorParts> doors;
};

Shell build_rooms(Scene& scene);

}  // namespace hh::second_level
