/*
 * Swaps the player's walking head bob on entry and puts the saved one back on exit, and in between
 * picks the stairs' material by whether the player is moving.
 */
#include "game/player/Stairs_TRIG.h"

#include "engine/core/game_object.h"
#include "game/player/HeadSwing.h"
#include "game/player/PhisController.h"

namespace hh {

void Stairs_TRIG::describe(FieldList& f) {
    f("stairs_SwingAmplitWalk", stairs_SwingAmplitWalk);
    f("start_SwingAmplitWalk", start_SwingAmplitWalk);
}

void Stairs_TRIG::OnTriggerEnter(Collider& other) {
    GameObject& o = other.object();
    if (o.tag != "Player") return;
    _HeadSwing = o.get<HeadSwing>();
    _PhisController = o.get<PhisController>();
    if (!_HeadSwing) return;
    start_SwingAmplitWalk = _HeadSwing->swingAmplit_Walk;
    _HeadSwing->swingAmplit_Walk = stairs_SwingAmplitWalk;
}

// Grip while the player stands still, so the body does not slide down; none while walking.
void Stairs_TRIG::OnTriggerStay(Collider&) {
    // The controller remembered on entry decides, whatever collider is reported, so nothing
    // happens until a player has entered.
    if (!stairs_collider || !_PhisController) return;
    stairs_collider->material = _PhisController->move_ON ? nullptr : stairs_ph_mat_1;
}

void Stairs_TRIG::OnTriggerExit(Collider& other) {
    // Other objects leaving must not end the effect while the player is still inside.
    if (other.object().tag != "Player") return;
    if (_HeadSwing) _HeadSwing->swingAmplit_Walk = start_SwingAmplitWalk;
    if (stairs_collider) stairs_collider->material = nullptr;
}

}  // namespace hh
