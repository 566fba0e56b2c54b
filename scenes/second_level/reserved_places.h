#pragma once

// Named empty objects where the second level's later content goes, for the builders that
// will place it: the two robots ("Robot_ELECTRO_place", "Robot_GRID_place", facing the way they
// start) and their waypoints ("Robot_wp_0".. through the bay, the corridor, the lobby and the
// turret hall), turrets, traps and the laser gate ("Turret_place_*", "Trap_place_*",
// "Laser_place_0"), the laboratory's turbine, charger and door ("Turbine_place",
// "Charger_place", "Nano_lab_door_place"), the test subjects ("Test_subject_man_place",
// "Test_subject_woman_place") and the end of the content ("End_of_content_place"). None is
// near the respawn point.

#include "engine/core/scene.h"

namespace hh::second_level {

void build_reserved_places(Scene& scene);

}  // namespace hh::second_level
