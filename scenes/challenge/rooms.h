#pragma once

// The templates the challenge scene draws its rooms from.

#include <vector>

#include "game/puzzles/Challenge_room_base.h"

namespace hh::challenge {

// Twelve main rooms, each with kExits exits on its far wall (room_kit.h).
std::vector<Room_template> main_room_templates();
// Six side rooms, each with one passage on its far wall to hang the next one on.
std::vector<Room_template> side_room_templates();

}  // namespace hh::challenge
