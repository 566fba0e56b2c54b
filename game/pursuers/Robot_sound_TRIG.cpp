#include "game/pursuers/Robot_sound_TRIG.h"

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/player/Crouch.h"
#include "game/player/PLAYER.h"
#include "game/player/PhisController.h"
#include "game/pursuers/Robot.h"
#include "game/pursuers/Robot_vision_TRIG.h"

namespace hh {

void Robot_sound_TRIG::Start() {
    _Robot = robot_of(object());
    if (GameObject* p = scene().find_with_tag("Player")) {
        _PhisController = p->get<PhisController>();
        _Crouch = p->get<Crouch>();
        _PLAYER = p->get<PLAYER>();
    }
}

bool Robot_sound_TRIG::Hears_player() const {
    if (!_Robot || !_PhisController || !_Crouch || !_PLAYER) return false;
    // An ID of 0 or 1 still lets hearing work; from 2 on, sight has taken over.
    return _Robot->robot_ON && !_PLAYER->ghost_mode_ON && _Robot->robot_sees_player_ID <= 1 &&
           _PhisController->move_ON && !_Crouch->crouch_ON;
}

void Robot_sound_TRIG::OnTriggerStay(Collider&) {
    if (Hears_player()) _Robot->Heard_player();
}

}  // namespace hh
