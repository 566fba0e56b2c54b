/*
 * Counts the bodies in the zone and, after each enter or exit, tells the turret whether one is
 * still inside.
 */
#include "game/pursuers/Turret_TRIG.h"

#include "game/pursuers/Turret.h"

namespace hh {

void Turret_TRIG::OnTriggerEnter(Collider& other) {
    bodies_.enter(other);
    if (_Turret) _Turret->player_on_trig = !bodies_.empty();
}

void Turret_TRIG::OnTriggerExit(Collider& other) {
    bodies_.leave(other);
    if (_Turret) _Turret->player_on_trig = !bodies_.empty();
}

}  // namespace hh
