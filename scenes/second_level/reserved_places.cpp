/*
 * Fills the scene with empty, named objects at floor height that mark where other builders stand
 * things. They carry only a position and a yaw. A builder such as build_progress finds a mark by
 * its name and takes its position, so this has to run first, and a renamed mark has to be renamed
 * there too.
 */
#include "scenes/second_level/reserved_places.h"

#include <string>

#include "scenes/second_level/plan.h"

namespace hh::second_level {

namespace {

void place(Scene& scene, const std::string& name, float x, float z, float yaw = 0) {
    GameObject& o = scene.create(name);
    o.local_position = {x, kFloorY, z};
    o.local_rotation = math::euler(0, yaw, 0);
}

}  // namespace

void build_reserved_places(Scene& scene) {
    place(scene, "Robot_ELECTRO_place", 21, 16, -90);
    place(scene, "Robot_GRID_place", 25, 17.5f, -90);
    const float waypoints[][2] = {{20, 15}, {26, 15}, {26, 19}, {16, 17}, {16, 10},
                                  {16, 3},  {13, -3}, {19, -3}, {8, 15},  {8, 18.5f}};
    int n = 0;
    for (const auto& wp : waypoints) place(scene, "Robot_wp_" + std::to_string(n++), wp[0], wp[1]);

    // Yaw 0 faces north (+z) and 90 east, so 45 from the hall's south-west corner looks across its
    // middle.
    place(scene, "Turret_place_0", 3, 14, 45);
    place(scene, "Turret_place_1", 3, 19, 135);
    place(scene, "Turret_place_2", 13, 19.5f, -135);
    place(scene, "Trap_place_0", 8, 14.5f);
    place(scene, "Trap_place_1", 11.5f, 17.5f);
    place(scene, "Laser_place_0", 14, 16.5f, 90);

    place(scene, "Turbine_place", 7.5f, -6);
    place(scene, "Charger_place", 9.5f, -3, -90);
    place(scene, "Nano_lab_door_place", 14, 7, -90);
    place(scene, "Laboratory_place", 8, 7);
    place(scene, "Test_subject_man_place", 23, 4.5f, -90);
    place(scene, "Test_subject_woman_place", 23, 9.5f, -90);
    place(scene, "End_of_content_place", 16, 24, 180);
}

}  // namespace hh::second_level
