#pragma once

// Where the elevator cabin stands, in the house and on the second level alike. The ride saves
// the player's world position inside one cabin and the other scene puts the player back at it,
// so both cabins must stand at this one pose.
//
// The cabin's floor is 0.2 below the house's ground floor, level with the second level's floor
// (the second level's fixed points (16, 0.7, -7) at the cabin's middle and (16, 0.7, -8) its
// respawn are body centres standing on it). Its doors face +Z. It takes the box x 14.3..17.7,
// z -9..-5.5, from 0.2 below the ground floor to 2.8 above it; a clear step into the doorway
// at z -5.5. The shaft shell that slides past during a ride runs in a gap 0.3 wide round the
// sides and back: keep that column clear of rooms below the house cabin (it sinks from there)
// and of rooms above the second level's cabin (it rises from there).

#include "engine/math/math.h"

namespace hh {

struct ElevatorPose {
    Vec3 floor_centre;  // the middle of the cabin's floor
    float yaw = 0;      // degrees; 0: the doors face +Z
};

inline const ElevatorPose kElevatorCabinPose{{16, -0.2f, -7}, 0};

}  // namespace hh
