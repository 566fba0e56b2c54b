#include "game/pursuers/Mob_doors_TRIG.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/interaction/Door.h"

namespace hh {

void Mob_doors_TRIG::describe(FieldList& f) {
    f("opening_ON", opening_ON);
}

void Mob_doors_TRIG::Awake() {
    // The delayed call in Open_door_COR looks this name up, so the two strings must stay
    // identical.
    register_call("Open_door_layer_OFF", [this] { Open_door_layer_OFF(); });
}

void Mob_doors_TRIG::Start() {
    if (GameObject* g = scene().find("Grandfather")) mob_animator = g->get<Animator>();
}

void Mob_doors_TRIG::OnTriggerEnter(Collider& other) {
    // A door's collider may sit on its leaf, below the object that carries the Door.
    Door* door = other.object().get_in_parent<Door>();
    if (!door) return;
    _Door = door;
    if (door->canBeOpenedNow && door->interior_door)
        start_routine("Open_door_COR", Open_door_COR());
}

void Mob_doors_TRIG::OnTriggerExit(Collider&) {
    // The routine notices this at its next wake, up to kRetryInterval later.
    opening_ON = false;
}

Routine Mob_doors_TRIG::Open_door_COR() {
    opening_ON = true;
    while (opening_ON) {
        if (_Door && !_Door->open) {
            _Door->Try_to_open_door();
            if (mob_animator) {
                mob_animator->SetLayerWeight(1, 1);
                mob_animator->SetTrigger("Open_door");
            }
            invoke("Open_door_layer_OFF", kOpenDoorLayerTime);
        }
        co_await wait(kRetryInterval);
    }
}

void Mob_doors_TRIG::Open_door_layer_OFF() {
    if (mob_animator) mob_animator->SetLayerWeight(1, 0);
}

}  // namespace hh
