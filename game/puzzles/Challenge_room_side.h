#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace hh {

class Challenge_room_base;
class Challenge_room_main;
class GameObject;

// On every side-room template. When placed, it hangs one more side room at one of its own
// points, from its main room's budget and list.
class Challenge_room_side : public Behaviour {
    HH_BEHAVIOUR(Challenge_room_side)
  public:
    Challenge_room_main* parent_Random_room_main = nullptr;  // set by whoever places it
    // Each point carries a collider (a passage's trigger, disabled in the template).
    std::vector<GameObject*> child_rooms_points_AR;
    Challenge_room_base* _Random_room_base = nullptr;

    void Start() override;
    void Set_side_room(int room_point_ID);
};

}  // namespace hh
