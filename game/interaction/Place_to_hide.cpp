#include "game/interaction/Place_to_hide.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"
#include "game/player/PLAYER.h"
#include "game/pursuers/Grandfather.h"
#include "game/pursuers/awareness.h"

namespace hh {

void Place_to_hide::Start() {
    if (GameObject* player = scene().find_with_tag("Player")) _PLAYER = player->get<PLAYER>();
    if (scene().find("Grandfather"))
        if (GameObject* mob = scene().find_with_tag("Mob")) _Grandfather = mob->get<Grandfather>();
}

bool Place_to_hide::Seen_by_grandfather() const {
    return _Grandfather && _Grandfather->sees_player_ID >= awareness::kSeesPlayer;
}

void Place_to_hide::Button_function() {
    if (!_PLAYER || !camera_point) return;
    // Where no grandfather is, nobody sees the player go in, so the player is hidden from
    // whoever else looks (the robots read the same flag).
    if (!Seen_by_grandfather()) _PLAYER->player_hid = true;
    camera_point->SetActive(true);
    start_routine("Change_camera_point_COR", _PLAYER->Change_camera_point_COR(camera_point));
    if (_PLAYER->button_back_from_puzzle) _PLAYER->button_back_from_puzzle->SetActive(true);
    if (_PLAYER->hiding_sound) _PLAYER->hiding_sound->Play();
    if (place_collider) place_collider->set_enabled(false);
}

}  // namespace hh
