#pragma once

// Static hazards built from primitives: turrets on pedestals watching a zone, traps of the
// three kinds (a swinging blade, spikes that thrust out of the floor, a saw travelling a loop
// of points) with their zones, and lasers whose beam stretches to what it hits.
//
// Typical use, by a level whose player (with its hub) is already built:
//   place_turret(scene, {"Turret_0", {4, 0, 6}, 180, {4, 1, 3}, {4, 2, 4}});
//   place_trap(scene, trap_type_ENUM::Obj, {"Trap_spikes_0", {0, 0, 8}});
//   place_trap(scene, trap_type_ENUM::WP_move, {"Trap_saw_0", {0, 0, 12}, 0, {3, 2, 3},
//                                               {{-1, 0.3f, 12}, {1, 0.3f, 12}}});
//   place_laser(scene, {"Lazer_0", {2, 1, 0}, {0, -90, 0}});
// A turret kill sets "Death_ON" and starts the level again after the ad, at its respawn point;
// a trap kill goes back to the start menu (the player's death volume).
//
// Physics layers (scenes/physics_layers.h):
//   hazard zone  - the turrets' and traps' zones: the player's body only, so neither a coin, a
//                  pursuer nor a trap's own weapon arms them;
//   trap weapon  - the traps' weapons: the player's death volume only (its row has them).
// A turret's line of fire is blocked by walls (default) and doors; a laser stops on walls,
// doors, the player's body and the pursuers' bodies.

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "game/pursuers/Trap.h"
#include "scenes/physics_layers.h"

namespace hh {

class Lazer;
class LineRenderer;
class Turret;
class Turret_TRIG;

namespace hazard_layers {
inline constexpr int kZone = physics_layers::kHazardZone;
inline constexpr int kTrapWeapon = physics_layers::kTrapWeapon;
// What blocks a turret's line of fire.
LayerMask line_of_fire_blockers();
// What a laser's beam stops on.
LayerMask beam_stoppers();
}  // namespace hazard_layers

// Sets the collision matrix rows of the hazard layers as described above.
void configure_hazard_layers(Physics& physics);

struct TurretPlan {
    std::string name = "Turret";
    Vec3 position{0, 0, 0};  // the foot of its pedestal
    float yaw = 0;           // its rest aim, degrees (0 looks along +Z)
    Vec3 zone_center{0, 1, 3};
    Vec3 zone_size{3, 2, 3};
    float height = 1.4f;  // of its barrel above the foot
};

struct TurretParts {
    GameObject* root = nullptr;
    GameObject* head = nullptr;  // carries the Turret and turns
    Turret* turret = nullptr;
    Turret_TRIG* zone = nullptr;  // "<name>_TRIG"
    GameObject* fire_point = nullptr;
    GameObject* fire_effect = nullptr;  // the muzzle flash, hidden until it fires
    GameObject* idle_target = nullptr;
};

TurretParts place_turret(Scene& scene, const TurretPlan& plan);

struct TrapPlan {
    std::string name = "Trap";
    Vec3 position{0, 0, 0};  // on the floor, in the middle of its zone
    float yaw = 0;           // the way along which the player walks through it
    Vec3 zone_size{2, 2.2f, 2};
    // For a travelling weapon: the loop it runs, in the world; it starts on the first point.
    std::vector<Vec3> points;
    float move_speed = 1;  // of a travelling weapon, m/s
};

struct TrapParts {
    GameObject* root = nullptr;  // carries the Trap and its zone
    Trap* trap = nullptr;
    GameObject* weapon = nullptr;  // tagged "Player_hit_weapon"
    Animator* animator = nullptr;  // the blade's
    GameObject* effect = nullptr;  // the saw's sparks, shown while it travels
    std::vector<GameObject*> points;
};

// A trap of KIND: Anim, a blade that swings across the way once per attack; Obj, spikes that
// thrust out of the floor for half a second; WP_move, a saw travelling PLAN.points. The player
// must be built first: he is given his death volume if he has none yet.
TrapParts place_trap(Scene& scene, trap_type_ENUM kind, const TrapPlan& plan);

struct LaserPlan {
    std::string name = "Lazer";
    Vec3 position{0, 0, 0};  // the emitter's mouth
    Vec3 aim{0, 0, 0};       // Euler degrees; the beam runs along the turned +Z
    int reach = 100;
    Color color{1, 0.1f, 0.05f, 1};
};

struct LaserParts {
    GameObject* root = nullptr;
    Lazer* lazer = nullptr;  // on "<name>_beam", scaled down along the beam by its factor
    LineRenderer* line = nullptr;
};

LaserParts place_laser(Scene& scene, const LaserPlan& plan);

// The blade's controller: layer 0 "Idle" (held up to one side, default) and "Attack" (one
// swing across and back, 1.5 s, then "Idle"), entered by the trigger "Attack".
AnimatorController blade_trap_controller();

}  // namespace hh
