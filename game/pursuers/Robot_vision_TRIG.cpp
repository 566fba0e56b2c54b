#include "game/pursuers/Robot_vision_TRIG.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/player/PLAYER.h"
#include "game/pursuers/Robot.h"

namespace hh {

Robot* robot_of(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    // Only the topmost object is asked; a Robot on a parent in between is not found.
    return root->get<Robot>();
}

void Robot_vision_TRIG::Start() {
    if (!_Robot) _Robot = robot_of(object());
    if (GameObject* p = scene().find_with_tag("Player")) _PLAYER = p->get<PLAYER>();
}

void Robot_vision_TRIG::OnTriggerEnter(Collider&) {
    if (!_Robot || !_PLAYER || !_Robot->robot_ON || _PLAYER->ghost_mode_ON) return;
    _Robot->player_on_vision_TRIG = true;
}

void Robot_vision_TRIG::OnTriggerExit(Collider&) {
    if (!_Robot || !_PLAYER || !_Robot->robot_ON || _PLAYER->ghost_mode_ON) return;
    _Robot->player_on_vision_TRIG = false;
    // In states other than 2, leaving only clears the flag.
    if (_Robot->robot_sees_player_ID == 2) _Robot->Continue_patrolling();
}

}  // namespace hh
