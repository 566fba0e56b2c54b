/*
 * At its start a side room asks its main room for one more room at a random point of its own, then
 * reports to the base. The request goes first so that the new room is counted before this one is
 * taken off. A branch stops growing when the group's list or budget has run out.
 */
#include "game/puzzles/Challenge_room_side.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/puzzles/Challenge_room_base.h"
#include "game/puzzles/Challenge_room_main.h"

namespace hh {

void Challenge_room_side::Start() {
    if (GameObject* base = scene().find("Random_room_base"))
        _Random_room_base = base->get<Challenge_room_base>();
    Set_side_room(random().range(0, static_cast<int>(child_rooms_points_AR.size())));
    if (_Random_room_base) _Random_room_base->Room_started();
}

void Challenge_room_side::Set_side_room(int room_point_ID) {
    if (!parent_Random_room_main) return;
    if (room_point_ID < 0 || room_point_ID >= static_cast<int>(child_rooms_points_AR.size()))
        return;
    GameObject& point = *child_rooms_points_AR[room_point_ID];
    // The passage opens only onto a room that is there.
    if (!parent_Random_room_main->Attach_side_room(point)) return;
    if (auto* trigger = point.get<Collider>()) trigger->set_enabled(true);
}

}  // namespace hh
