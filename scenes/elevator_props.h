#pragma once

// The elevator cabin (game/interaction/Elevator.h): a freight cabin 2.4 wide and 3 deep with
// sliding double doors toward its local +Z, slot windows in its side walls through which the
// shaft shell is seen sliding past during a ride, a call button inside beside the doors, its
// presence volume, door blocker, sounds and light. The cabin goes up when NEXT_SCENE_ID is the
// house and down otherwise. The loading cover comes from the in-game menu at start.

#include "engine/core/scene.h"
#include "scenes/elevator_pose.h"

namespace hh {

class Elevator;
class Elevator_button;
class Elevator_doors;

struct ElevatorCabin {
    GameObject* root = nullptr;  // "Elevator", with the behaviour and its presence volume
    Elevator* elevator = nullptr;
    Elevator_button* button = nullptr;  // on "Elevator_button"
    Elevator_doors* doors = nullptr;
    GameObject* outer_walls = nullptr;  // "Elevator_outer_walls"
    GameObject* door_blocker = nullptr;
};

ElevatorCabin place_elevator_cabin(Scene& scene, const ElevatorPose& pose, int next_scene_ID);

// The shell moves down (the cabin seems to rise) on the way to the house, up otherwise.
int elevator_floor_for(int next_scene_ID);

}  // namespace hh
