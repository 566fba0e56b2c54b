#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "game/puzzles/Challenge_room_base.h"

namespace hh {

class GameObject;

// On every main-room template. When placed, it attaches the next main room at one of its exits
// (the passage's trigger comes on there) and side rooms at its side points while its budget
// lasts; its side rooms hang further ones off themselves from the same budget and list.
class Challenge_room_main : public Behaviour {
    HH_BEHAVIOUR(Challenge_room_main)
  public:
    // Each exit carries a disabled trigger collider and a Challenge_room_door_TRIG; every main
    // template has its exits at the same indices.
    std::vector<GameObject*> exit_points_AR;
    std::vector<GameObject*> side_points_AR;
    // The wall piece that closes side point i while no side room hangs there (may be shorter
    // than the points, or hold nulls).
    std::vector<GameObject*> side_walls_AR;
    Challenge_room_base* _Random_room_base = nullptr;
    std::vector<Room_template> side_rooms_WORK_LIST;
    int max_side_rooms_number = 0;
    int side_rooms_counter = 0;
    GameObject* enter_doorbox = nullptr;   // the closed entrance, shown in the first room only
    GameObject* next_main_room = nullptr;  // the one attached at an exit, if any
    int next_exit_ID = -1;

    void describe(FieldList& f) override;
    void Start() override;

    void Side_rooms_fill_list();
    void Set_main_room(int room_point_ID);
    void Set_side_room(int room_point_ID);

    // A side room of this room's group at POINT, drawn from this room's list; null when the
    // list or the budget has run out.
    GameObject* Attach_side_room(const GameObject& point);

  private:
    static void Enable_trigger(GameObject& point);
};

}  // namespace hh
