#include "game/pursuers/Mob_sound_TRIG.h"

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/player/Crouch.h"
#include "game/player/PLAYER.h"
#include "game/player/PhisController.h"
#include "game/pursuers/Grandfather.h"
#include "game/pursuers/Mob_vision_TRIG.h"

namespace hh {

void Mob_sound_TRIG::Start() {
    _Grandfather = grandfather_of(object());
    if (GameObject* p = scene().find_with_tag("Player")) {
        _PhisController = p->get<PhisController>();
        _Crouch = p->get<Crouch>();
        _PLAYER = p->get<PLAYER>();
    }
}

bool Mob_sound_TRIG::Hears_player() const {
    if (!_Grandfather || !_PhisController || !_Crouch || !_PLAYER) return false;
    // At awareness 2 he already sees the player, so sound must not redirect the chase.
    return _Grandfather->sees_player_ID <= 1 && _PhisController->move_ON && !_Crouch->crouch_ON &&
           !_PLAYER->ghost_mode_ON && _Grandfather->grandfather_ON;
}

void Mob_sound_TRIG::OnTriggerStay(Collider&) {
    if (Hears_player()) _Grandfather->Go_to_player_last_point();
}

}  // namespace hh
