#include "game/pursuers/Mob_vision_TRIG.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/player/PLAYER.h"
#include "game/pursuers/Grandfather.h"

namespace hh {

Grandfather* grandfather_of(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    return root->get<Grandfather>();
}

void Mob_vision_TRIG::Start() {
    _Grandfather = grandfather_of(object());
    if (GameObject* p = scene().find_with_tag("Player")) _PLAYER = p->get<PLAYER>();
}

void Mob_vision_TRIG::OnTriggerEnter(Collider&) {
    if (!_Grandfather || !_PLAYER || _PLAYER->ghost_mode_ON || !_Grandfather->grandfather_ON)
        return;
    _Grandfather->player_on_vision_TRIG = true;
}

void Mob_vision_TRIG::OnTriggerExit(Collider&) {
    // Unlike entry, this does not ask for grandfather_ON, so the flag is cleared even while he is
    // off.
    if (!_Grandfather || !_PLAYER || _PLAYER->ghost_mode_ON) return;
    _Grandfather->player_on_vision_TRIG = false;
    // He heads for where the player left his field of view.
    if (_Grandfather->sees_player_ID == 2) _Grandfather->Go_to_player_last_point();
}

}  // namespace hh
