#pragma once

// The challenge room's door in the house: a heavy door set in the wall with a sign over it,
// its prompt (Challenge_room_door_point), and the dialog that offers to go in at once.

#include "engine/core/scene.h"

namespace hh {

class ADS_and_IAP;
class Challenge_room_door_point;

// Where the door stands: the middle of its foot against the wall, its front (+Z) toward the
// room it is used from.
struct ChallengeDoorPose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
};

// The pose of a marker placed in the scene ("Challenge_door_place").
ChallengeDoorPose challenge_door_pose(const GameObject& marker);

struct ChallengeDoor {
    GameObject* door = nullptr;   // the drawn door, "Challenge_room_door"
    GameObject* point = nullptr;  // "Challenge_room_door_point", the usable front
    Challenge_room_door_point* behaviour = nullptr;
    GameObject* dialog = nullptr;  // "Challenge_door_ui", hidden
};

// SHOP is the scene's coin shop; without one the door finds "Canvas_ADS_and_IAP" at start.
ChallengeDoor place_challenge_door(Scene& scene, const ChallengeDoorPose& pose,
                                   ADS_and_IAP* shop = nullptr);

}  // namespace hh
