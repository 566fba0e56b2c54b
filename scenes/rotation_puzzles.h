#pragma once

// The two rotation puzzles, each standing on the floor with its front (local +Z) toward the
// player and a viewpoint the player's camera moves to:
//  - the rings puzzle "Two_rings_puzzle_0": a pedestal with two rings lying on its top, four
//    ring buttons and "button_ENTER"; the pattern's picture is a coloured tile, its marks are
//    the ring marks of that colour. It releases "Key_2_computer" (child "Key_2_mesh").
//  - the spheres puzzle "Two_spheres_puzzle_0": a frame holding two spheres on a stand, the
//    shape pieces on them and their target zones, beside the door "Door_computer_3" that it
//    unlocks, with that door's lamp above it.
// Buttons, rings, marks, spheres, pieces and zones are on the ignore-raycast layer: the
// puzzles' own rays look for them there, and the prompts' visibility rays pass them by.

#include "engine/core/scene.h"
#include "scenes/props.h"

namespace hh {

class Door;
class PLAYER;
class Two_objects_finger_rotation;
class Two_rings_puzzle_0;
class Two_rings_puzzle_0_TRIG;
class Two_spheres_puzzle_0;
class Two_spheres_puzzle_0_TRIG;

struct RingsPuzzleParts {
    Two_rings_puzzle_0* puzzle = nullptr;
    Two_rings_puzzle_0_TRIG* check_zone = nullptr;
    GameObject* key = nullptr;  // "Key_2_computer"
    GameObject* camera_point = nullptr;
};

struct SpheresPuzzleParts {
    Two_spheres_puzzle_0* puzzle = nullptr;
    Two_objects_finger_rotation* rotation = nullptr;  // on the viewpoint
    Two_spheres_puzzle_0_TRIG* zones[3] = {};         // half-sphere, square, star
    GameObject* pieces[3] = {};
    Collider* frame_collider = nullptr;
    props::DoorParts door;  // "Door_computer_3"
    MeshRenderer* lamp = nullptr;
    GameObject* camera_point = nullptr;
};

// AT is the middle of the puzzle's foot, YAW turns it about the vertical. Each builder hands its
// viewpoint to HUB, which hides it when the camera comes back.
RingsPuzzleParts build_two_rings_puzzle(Scene& scene, const Vec3& at, float yaw, PLAYER& hub);
SpheresPuzzleParts build_two_spheres_puzzle(Scene& scene, const Vec3& at, float yaw, PLAYER& hub);

}  // namespace hh
