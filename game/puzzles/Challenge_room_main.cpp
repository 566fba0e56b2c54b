/*
 * On its start a room attaches one main room at a random exit, then tries its side points in
 * order, and reports to the base last. The side budget and the side list are set up before that,
 * because Attach_side_room checks both on every request. Side rooms come back to the same function
 * for rooms of their own, so a whole group shares one counter and one list.
 */
#include "game/puzzles/Challenge_room_main.h"

#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "game/puzzles/Challenge_room_door_TRIG.h"
#include "game/puzzles/Challenge_room_side.h"

namespace hh {

void Challenge_room_main::describe(FieldList& f) {
    f("max_side_rooms_number", max_side_rooms_number);
    f("side_rooms_counter", side_rooms_counter);
    f("next_exit_ID", next_exit_ID);
}

void Challenge_room_main::Start() {
    if (GameObject* base = scene().find("Random_room_base"))
        _Random_room_base = base->get<Challenge_room_base>();
    if (!_Random_room_base) {
        log().error("A challenge room found no Random_room_base; it attaches nothing");
        return;
    }
    // The upper end is excluded, so the base's defaults of 2 and 7 give a budget of 2 to 6.
    max_side_rooms_number = random().range(_Random_room_base->random_side_rooms_min_number,
                                           _Random_room_base->random_side_rooms_max_number);
    Side_rooms_fill_list();
    Set_main_room(random().range(0, static_cast<int>(exit_points_AR.size())));
    for (int i = 0; i < static_cast<int>(side_points_AR.size()); ++i) Set_side_room(i);
    _Random_room_base->Room_started();
}

void Challenge_room_main::Side_rooms_fill_list() {
    if (_Random_room_base) side_rooms_WORK_LIST = _Random_room_base->side_rooms_LIST;
}

void Challenge_room_main::Set_main_room(int room_point_ID) {
    Challenge_room_base* base = _Random_room_base;
    if (!base || base->max_main_rooms_number <= 0) return;
    // In a room without exits no index passes this check, so the caller need not test for an empty
    // list.
    if (room_point_ID < 0 || room_point_ID >= static_cast<int>(exit_points_AR.size())) return;
    const int drawn = base->Draw_main_room_ID();
    if (drawn < 0) return;
    const Room_template room = base->main_rooms_WORK_LIST[drawn];
    GameObject& placed = base->Place_room(room, *exit_points_AR[room_point_ID]);
    next_main_room = &placed;
    next_exit_ID = room_point_ID;
    // The new room is the last: its exit on the same line is where the run ends.
    if (base->max_main_rooms_number == 1)
        if (auto* next = placed.get<Challenge_room_main>())
            if (room_point_ID < static_cast<int>(next->exit_points_AR.size())) {
                GameObject& final_exit = *next->exit_points_AR[room_point_ID];
                if (auto* passage = final_exit.get<Challenge_room_door_TRIG>())
                    passage->final_door = true;
                // A room that starts with the counter at 0 attaches no main room and would leave
                // its exits' triggers off, so the last room's trigger is switched on from here.
                Enable_trigger(final_exit);
            }
    Enable_trigger(*exit_points_AR[room_point_ID]);
    // The base places the first room without counting it: a counter of 10 allows ten more, eleven
    // main rooms in all.
    --base->max_main_rooms_number;
    base->main_rooms_WORK_LIST.erase(base->main_rooms_WORK_LIST.begin() + drawn);
    // Each entry is used once per pass through the list; the last one of a pass can still be drawn
    // first in the next.
    if (base->main_rooms_WORK_LIST.empty()) base->Main_rooms_fill_list();
}

void Challenge_room_main::Set_side_room(int room_point_ID) {
    if (room_point_ID < 0 || room_point_ID >= static_cast<int>(side_points_AR.size())) return;
    // The attachment comes before the wall is touched: when no room could be placed, the wall
    // stays and the point remains closed.
    if (!Attach_side_room(*side_points_AR[room_point_ID])) return;
    if (room_point_ID >= static_cast<int>(side_walls_AR.size())) return;
    if (GameObject* wall = side_walls_AR[room_point_ID]) {
        wall->SetActive(false);
        // The walkable mesh reads switched-off objects too.
        if (auto* source = wall->get<NavMeshSource>()) source->enabled = false;
    }
}

GameObject* Challenge_room_main::Attach_side_room(const GameObject& point) {
    // With a budget of 2 the third request gets null, whether it comes from this room or from one
    // of its side rooms.
    if (!_Random_room_base || side_rooms_WORK_LIST.empty() ||
        side_rooms_counter >= max_side_rooms_number)
        return nullptr;
    const int drawn = random().range(0, static_cast<int>(side_rooms_WORK_LIST.size()));
    const Room_template room = side_rooms_WORK_LIST[drawn];
    GameObject& placed = _Random_room_base->Place_room(room, point);
    // Without this link the side room's Set_side_room returns at once and its branch ends there.
    if (auto* side = placed.get<Challenge_room_side>()) side->parent_Random_room_main = this;
    ++side_rooms_counter;
    // Unlike the main list this one is not refilled after a draw, so three side templates give at
    // most three side rooms even with a budget of 6.
    side_rooms_WORK_LIST.erase(side_rooms_WORK_LIST.begin() + drawn);
    return &placed;
}

void Challenge_room_main::Enable_trigger(GameObject& point) {
    if (auto* trigger = point.get<Collider>()) trigger->set_enabled(true);
}

}  // namespace hh
