#pragma once

// The robots: a rig of primitives on a navigation agent with a turret on top, their senses as
// trigger volumes, their waypoint graph, their projectiles, and the field and net that hold a
// player they hit, with the release buttons.
//
// Typical use, by a level that has a player with its hub and interface:
//   RobotParts electro = build_robot(scene, RobotKind::Electro, {{4, 0, 2}, 90});
//   build_robot_waypoints(scene, *electro.robot, {{"WP_e_0", {4, 0, 2}, 0, {"WP_e_1"}},
//                                                 {"WP_e_1", {8, 0, 2}, 1, {"WP_e_0"}}});
//   RobotParts grid = build_robot(scene, RobotKind::Grid, {{-4, 0, 2}});
//   ... its waypoints ...
//   attach_robot_effects(scene, hub, electro.robot, grid.robot);
// Objects are named after the robot ("Robot_ELECTRO" or "Robot_GRID"), so one level holds at
// most one robot of each kind.
//
// Physics layers: the robot's body capsule, senses, door reach and waypoints use the
// grandfather's layers (scenes/grandfather_template.h), so the same rules hold (senses meet
// the player's body only, waypoints the robots' and the grandfather's bodies only). Two more:
//   projectile    - walls and floors (default), doors and the player's death volume: no
//                   bodies, no volumes of either pursuer, so a shot ends only on something solid
//                   or on the player;
//   death volume  - the player's "Death_player_TRIG": projectiles and traps' weapons
//                   (scenes/hazard_props.h).
// The switch buttons are on the interactive layer of scenes/interaction_layers.h.

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/rig_poser.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "scenes/grandfather_template.h"
#include "scenes/physics_layers.h"

namespace hh {

class NavMeshAgent;
class PLAYER;
class Robot;
class Robot_button;
class Robot_doors_TRIG;
class Robot_effect_unblock_button;
class Robot_sound_TRIG;
class Robot_vision_TRIG;

enum class RobotKind { Electro, Grid };

// "Robot_ELECTRO" or "Robot_GRID", the names the water pistol knows them by.
const char* robot_name(RobotKind kind);

struct RobotLayers {
    GrandfatherLayers pursuers{};
    int projectile = physics_layers::kRobotProjectile;
    int death_volume = physics_layers::kDeathVolume;

    LayerMask sight_blockers() const { return pursuers.sight_blockers(); }
};

// Sets the collision matrix rows described above (the grandfather's rows included).
void configure_robot_layers(Physics& physics, const RobotLayers& l = {});

// Where a robot stands: its feet and the way it faces (0 looks along +Z).
struct RobotPose {
    Vec3 position{0, 0, 0};
    float yaw = 0;
};

struct RobotSenses {
    float sight_range = 8;
    float sight_width = 5;
    float hearing_radius = 4;
};

struct RobotParts {
    GameObject* root = nullptr;
    Robot* robot = nullptr;
    NavMeshAgent* agent = nullptr;
    Animator* animator = nullptr;
    RigPoser* poser = nullptr;
    GameObject* tower = nullptr;       // the turret
    GameObject* fire_point = nullptr;  // at the barrel's mouth
    Robot_vision_TRIG* vision = nullptr;
    Robot_sound_TRIG* hearing = nullptr;
    Robot_doors_TRIG* doors = nullptr;
    Robot_button* buttons[2] = {nullptr, nullptr};  // left and right, on its back
};

// Builds the robot of KIND, switched on, pausing 4 to 8 s at its waypoints, with its
// projectile template and pool of 20. Waypoints are the scene's to give
// (build_robot_waypoints); without any it stands where it was put.
RobotParts build_robot(Scene& scene, RobotKind kind, const RobotPose& pose,
                       const RobotLayers& layers = {}, const RobotSenses& senses = {});

// One waypoint of a robot's graph: its name (unique in the scene), where it lies on the floor,
// its number (consecutive waypoints of wps_AR with the same number count as one for the
// robot's random pick after a chase) and the names of the waypoints it may go on to; an empty
// list means every other waypoint of the robot.
struct RobotWaypointPlan {
    std::string name;
    Vec3 position{0, 0, 0};
    int wp_number = 0;
    std::vector<std::string> next;
};

// Builds ROBOT's waypoints and gives them to it: the first is its home for the leash and,
// unless start_WP is set, its first destination. They should lie within 10 m of the first.
std::vector<GameObject*> build_robot_waypoints(Scene& scene, Robot& robot,
                                               const std::vector<RobotWaypointPlan>& plans,
                                               float radius = 0.6f, const RobotLayers& layers = {});

// A projectile of KIND: a small glowing ball (electro) or a folded net (grid) on a kinematic
// body with a trigger sphere, flying at 5 m/s.
Scene::Recipe robot_projectile(RobotKind kind, const RobotLayers& layers = {});

struct RobotEffects {
    GameObject* canvas = nullptr;
    GameObject* electro_effect = nullptr;  // "Robot_electro_effect"
    GameObject* grid_effect = nullptr;     // "Robot_grid_effect"
    Robot_effect_unblock_button* electro_release =
        nullptr;                                          // "BUTTON_Robot_effect_unblock_electro"
    Robot_effect_unblock_button* grid_release = nullptr;  // "BUTTON_Robot_effect_unblock_grid"
    GameObject* target_point = nullptr;                   // "Mobs_target_point"
    GameObject* death_volume = nullptr;                   // "Death_player_TRIG"
};

// The player's death volume "Death_player_TRIG", a child of PLAYER, made when it has none yet.
GameObject& death_volume_on(Scene& scene, GameObject& player, const RobotLayers& layers = {});

// Puts the field and the net over the view of HUB's player, each with its release button,
// countdown and shop offer ("Button_Shop_electro", "Button_Shop_grid", opening the coin shop),
// and tells the hub its robots (either may be null). The player gets the point robots aim at
// and its death volume when it has none yet.
RobotEffects attach_robot_effects(Scene& scene, PLAYER& hub, Robot* electro, Robot* grid,
                                  const RobotLayers& layers = {});

// The robots' controller: layer 0 "Idle" (default), "Walk", "Shoot", "Off", "On" (2 s, then
// "Idle"), each entered by the trigger of its name.
AnimatorController robot_controller();
std::vector<StatePose> robot_poses();

}  // namespace hh
