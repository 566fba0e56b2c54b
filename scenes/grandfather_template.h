#pragma once

// The grandfather: a rig of primitives on a navigation agent, his senses as trigger volumes,
// his animation controller and footsteps.
//
// Physics layers. Each of his volumes must react only to what its behaviour expects, so every
// volume sits on a layer of its own whose row of the collision matrix is cleared except for:
//   senses (sight, hearing, attack)  - the player's body: no walls, coins, doors or bones;
//   door reach                        - the doors' moving parts only, so walls passing through it
//                                       do not end the door routine;
//   waypoints and the marker          - his body capsule only: neither the player nor a coin
//                                       lying inside the widened marker counts as arrival;
//   bones                             - walls, floors and doors, so the ragdoll lies on the floor,
//                                       but not each other, the player or his own capsule.
// His body capsule is on the mob layer (it meets the player, waypoints and the marker). The
// player's body must be on `player` and its own volumes (interaction, death) on other layers,
// and doors on `door`; the sight line is blocked by the default layer and doors.

#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/rig_poser.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "scenes/physics_layers.h"

namespace hh {

class Grandfather;
class Mob_attack_TRIG;
class Mob_doors_TRIG;
class Mob_sound_TRIG;
class Mob_step_sound;
class Mob_vision_TRIG;
class NavMeshAgent;

struct GrandfatherLayers {
    int player = physics_layers::kPlayer;
    int door = physics_layers::kDoor;
    int mob = physics_layers::kMob;
    int bones = physics_layers::kBones;
    int senses = physics_layers::kSenses;
    int door_reach = physics_layers::kDoorReach;
    int waypoints = physics_layers::kWaypoints;

    // What blocks his sight line.
    LayerMask sight_blockers() const { return layers::mask(layers::kDefault) | layers::mask(door); }
};

// Sets the collision matrix rows of his layers as described above.
void configure_grandfather_layers(Physics& physics, const GrandfatherLayers& l = {});

struct GrandfatherParts {
    GameObject* root = nullptr;
    Grandfather* grandfather = nullptr;
    NavMeshAgent* agent = nullptr;
    Animator* animator = nullptr;
    RigPoser* poser = nullptr;
    Mob_vision_TRIG* vision = nullptr;
    Mob_sound_TRIG* hearing = nullptr;
    Mob_attack_TRIG* attack = nullptr;
    Mob_doors_TRIG* doors = nullptr;
    Mob_step_sound* steps = nullptr;
    GameObject* hips = nullptr;
};

// Sizes of his volumes, in metres.
struct GrandfatherSenses {
    float sight_range = 10;
    float sight_width = 6;
    float hearing_radius = 5;
};

// Builds "Grandfather" (tag "Mob") standing at POSITION facing YAW degrees. Waypoints, the
// capture points, the cage and the game-over panel are the scene's to set on the returned parts.
GrandfatherParts build_grandfather(Scene& scene, const Vec3& position, float yaw = 0,
                                   const GrandfatherLayers& layers = {},
                                   const GrandfatherSenses& senses = {});

// His controller: layer 0 "Walk" (default), "\u0421hase", "Look_around", "Cough", "Attack",
// "Head_attack", each entered by the trigger of its name; layer 1 opens doors ("Open_door").
AnimatorController grandfather_controller();
std::vector<StatePose> grandfather_poses();

}  // namespace hh
