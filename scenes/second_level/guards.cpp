#include "scenes/second_level/guards.h"

#include <string>
#include <vector>

#include "scenes/hazard_props.h"
#include "scenes/robot_template.h"
#include "scenes/second_level/plan.h"

namespace hh::second_level {

namespace {

// Where the reserved marker NAME stands on the floor.
Vec3 marker(Scene& scene, const std::string& name) {
    return scene.find(name)->position();
}

float marker_yaw(Scene& scene, const std::string& name) {
    return math::euler_angles(scene.find(name)->rotation()).y;
}

// Waypoints at the markers "Robot_wp_N" of NUMBERS, the first the robot's home; each may go on
// to any other.
std::vector<RobotWaypointPlan> route(Scene& scene, const std::string& prefix,
                                     const std::vector<int>& numbers) {
    std::vector<RobotWaypointPlan> plans;
    int n = 0;
    for (int number : numbers)
        plans.push_back({prefix + std::to_string(n++),
                         marker(scene, "Robot_wp_" + std::to_string(number)),
                         number,
                         {}});
    return plans;
}

RobotParts robot(Scene& scene, RobotKind kind, const std::string& place, const std::string& prefix,
                 const std::vector<int>& waypoints) {
    RobotParts parts = build_robot(scene, kind, {marker(scene, place), marker_yaw(scene, place)});
    build_robot_waypoints(scene, *parts.robot, route(scene, prefix, waypoints));
    return parts;
}

// The turret hall's west end is under two turrets, its north-east corner under the third; the
// way from the arch to the middle of the hall (and the keycard there) stays south of them.
void turrets(Scene& scene) {
    const float y = kFloorY + 1;
    struct Watch {
        const char* place;
        Vec3 zone_center, zone_size;
    };
    const Watch watches[] = {
        {"Turret_place_0", {4.5f, y, 15.3f}, {3, 2, 2.6f}},
        {"Turret_place_1", {4.5f, y, 18}, {3, 2, 3.6f}},
        {"Turret_place_2", {12, y, 19.1f}, {2, 2, 1.4f}},
    };
    int n = 0;
    for (const Watch& w : watches)
        place_turret(scene, {"Turret_" + std::to_string(n++), marker(scene, w.place),
                             marker_yaw(scene, w.place), w.zone_center, w.zone_size});
}

// A blade across the hall's south side and a saw running to and fro by the third pillar.
void traps(Scene& scene) {
    const Vec3 blade = marker(scene, "Trap_place_0");
    place_trap(scene, trap_type_ENUM::Anim, {"Trap_blade_0", blade, 90, {2, 2.2f, 1.6f}, {}});
    const Vec3 saw = marker(scene, "Trap_place_1");
    const float h = 0.3f;
    place_trap(
        scene, trap_type_ENUM::WP_move,
        {"Trap_saw_0", saw, 0, {2, 2.2f, 1.6f}, {saw + Vec3{-0.8f, h, 0}, saw + Vec3{0.8f, h, 0}}});
}

// A tripwire beam across the arch from the turret hall to the corridor.
void laser(Scene& scene) {
    place_laser(scene, {"Lazer_0",
                        marker(scene, "Laser_place_0") + Vec3{0.15f, 0.35f, 0},
                        {0, marker_yaw(scene, "Laser_place_0"), 0}});
}

}  // namespace

Guards build_guards(Scene& scene, PLAYER& hub) {
    RobotParts electro =
        robot(scene, RobotKind::Electro, "Robot_ELECTRO_place", "WP_electro_", {0, 3, 4});
    RobotParts grid = robot(scene, RobotKind::Grid, "Robot_GRID_place", "WP_grid_", {1, 2, 0});
    attach_robot_effects(scene, hub, electro.robot, grid.robot);
    turrets(scene);
    traps(scene);
    laser(scene);
    return {electro.robot, grid.robot};
}

}  // namespace hh::second_level
