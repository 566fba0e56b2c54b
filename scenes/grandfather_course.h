#pragma once

// What the grandfather walks between: waypoints in groups (some reached through a door), the
// last-known-point marker, the points he is put at after a capture and the cage point where a
// caught player ends up.

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "scenes/grandfather_template.h"

namespace hh {

class Door;

struct WaypointPlan {
    std::string name;
    Vec3 position{0, 0, 0};  // on the floor
    int wp_number = 0;       // its group
    Door* door = nullptr;    // the door it is reached through, if any
};

struct GrandfatherCoursePlan {
    std::vector<WaypointPlan> waypoints;
    std::vector<Vec3> after_capture_points;
    Vec3 cage_point{0, 0, 0};
    float cage_yaw = 0;
    float waypoint_radius = 0.6f;
    float marker_radius = 0.5f;
    Vec3 marker_start{0, -50, 0};  // out of everyone's way until first used
};

struct GrandfatherCourse {
    std::vector<GameObject*> waypoints;
    GameObject* marker = nullptr;  // "Player_last_point_TRIG"
    std::vector<GameObject*> after_capture_points;
    GameObject* cage_point = nullptr;
};

GameObject& build_waypoint(Scene& scene, const WaypointPlan& plan, float radius,
                           const GrandfatherLayers& layers = {});
GameObject& build_last_point_marker(Scene& scene, const Vec3& position, float radius,
                                    const GrandfatherLayers& layers = {});
GrandfatherCourse build_grandfather_course(Scene& scene, const GrandfatherCoursePlan& plan,
                                           const GrandfatherLayers& layers = {});
// Gives the course to the grandfather (patrol, capture points) and to his capture (cage point).
void wire_grandfather(const GrandfatherParts& parts, const GrandfatherCourse& course);

// Marks the scene's fixed solid boxes (floors, walls, furniture) as input for the navigation
// mesh: every box collider of default size on an object without a body, except on the layers
// of doors and of things the player uses, whose doorways and floors must stay open.
void mark_walkable(Scene& scene, const std::vector<int>& skip_layers);

}  // namespace hh
