#include "game/pursuers/Robot_doors_TRIG.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/interaction/Door.h"

namespace hh {

void Robot_doors_TRIG::describe(FieldList& f) {
    f("opening_ON", opening_ON);
}

void Robot_doors_TRIG::OnTriggerEnter(Collider& other) {
    // A door's collider may sit on its leaf, below the object that carries the Door.
    Door* door = other.object().get_in_parent<Door>();
    if (!door) return;
    _Door = door;
    if (!door->canBeOpenedNow || !door->interior_door) return;
    // One routine per doorway, however many of the door's parts it meets.
    stop_routine("Open_door_COR");
    start_routine("Open_door_COR", Open_door_COR());
}

void Robot_doors_TRIG::OnTriggerExit(Collider&) {
    opening_ON = false;
}

Routine Robot_doors_TRIG::Open_door_COR() {
    opening_ON = true;
    while (opening_ON) {
        if (_Door && !_Door->open) _Door->Try_to_open_door();
        co_await wait(kRetryInterval);
    }
}

}  // namespace hh
