/*
 * Turns a plan of positions into the scene objects the grandfather moves between, then hands them
 * to his components. build_grandfather_course creates waypoints, marker, capture points and cage
 * point in that order and returns raw pointers to them; wire_grandfather then copies all but the
 * marker into the parts made by build_grandfather. Waypoints and the marker are trigger capsules
 * on the waypoint layer, while the other points are bare transforms. mark_walkable stands apart
 * and tags fixed boxes for the navigation mesh.
 */
#include "scenes/grandfather_course.h"

#include <algorithm>

#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/pursuers/Grandfather.h"
#include "game/pursuers/Mob_attack_TRIG.h"
#include "game/pursuers/Player_last_point_TRIG.h"
#include "game/pursuers/Waypoint_TRIG.h"

namespace hh {

namespace {
// Tall enough to meet him whether a point lies on the floor or at the player's middle.
constexpr float kVolumeHeight = 3;
}  // namespace

GameObject& build_waypoint(Scene& scene, const WaypointPlan& plan, float radius,
                           const GrandfatherLayers& layers) {
    GameObject& wp = scene.create(plan.name);
    wp.local_position = plan.position;
    wp.layer = layers.waypoints;
    auto& volume = wp.add<CapsuleCollider>();
    volume.is_trigger = true;
    volume.radius = radius;
    volume.height = kVolumeHeight;
    // Raised by 1, the 3 high capsule spans -0.5 to 2.5 about a point on the floor.
    volume.center = {0, 1, 0};
    auto& w = wp.add<Waypoint_TRIG>();
    w.wp_number = plan.wp_number;
    w._Door = plan.door;
    return wp;
}

GameObject& build_last_point_marker(Scene& scene, const Vec3& position, float radius,
                                    const GrandfatherLayers& layers) {
    GameObject& marker = scene.create("Player_last_point_TRIG");
    marker.local_position = position;
    marker.layer = layers.waypoints;
    auto& volume = marker.add<CapsuleCollider>();
    volume.is_trigger = true;
    volume.radius = radius;
    volume.height = kVolumeHeight;
    marker.add<Player_last_point_TRIG>();
    return marker;
}

GrandfatherCourse build_grandfather_course(Scene& scene, const GrandfatherCoursePlan& plan,
                                           const GrandfatherLayers& layers) {
    GrandfatherCourse course;
    for (const auto& wp : plan.waypoints)
        course.waypoints.push_back(&build_waypoint(scene, wp, plan.waypoint_radius, layers));
    course.marker = &build_last_point_marker(scene, plan.marker_start, plan.marker_radius, layers);
    for (size_t i = 0; i < plan.after_capture_points.size(); ++i) {
        GameObject& p = scene.create("Mob_after_capture_point_" + std::to_string(i));
        p.local_position = plan.after_capture_points[i];
        course.after_capture_points.push_back(&p);
    }
    GameObject& cage = scene.create("Cage_point");
    cage.local_position = plan.cage_point;
    cage.set_euler_angles({0, plan.cage_yaw, 0});
    course.cage_point = &cage;
    return course;
}

// Needs the parts returned by build_grandfather: a default GrandfatherParts holds null pointers,
// and both are followed here without a test. Earlier lists are replaced, not extended.
void wire_grandfather(const GrandfatherParts& parts, const GrandfatherCourse& course) {
    parts.grandfather->wps_AR = course.waypoints;
    parts.grandfather->mob_after_capture_points_AR = course.after_capture_points;
    parts.attack->cage_point = course.cage_point;
}

void mark_walkable(Scene& scene, const std::vector<int>& skip_layers) {
    for (const auto& o : scene.objects()) {
        // An object that already carries the mark is passed over, so a second call adds nothing
        // twice. Anything with a body on it or above it may move, and a mesh built from it would
        // go stale.
        if (o->destroyed() || o->get<NavMeshSource>() || o->get_in_parent<Rigidbody>()) continue;
        if (std::find(skip_layers.begin(), skip_layers.end(), o->layer) != skip_layers.end())
            continue;
        const auto* box = o->get<BoxCollider>();
        // The mesh reads an object's unit cube; other boxes would mark the wrong place.
        if (!box || box->is_trigger || box->size != Vec3{1, 1, 1} || box->center != Vec3{0, 0, 0})
            continue;
        o->add<NavMeshSource>();
    }
}

}  // namespace hh
