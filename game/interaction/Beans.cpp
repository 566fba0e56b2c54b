/*
 * Hides a can whose key in the store reads 0; on a tap, hands the can to the player and lets go of
 * its interaction button.
 */
#include "game/interaction/Beans.h"

#include "engine/core/scene.h"
#include "game/interaction/Coin.h"
#include "game/interaction/Interaction_obj.h"
#include "game/player/PLAYER.h"

namespace hh {

void Beans::Start() {
    if (Coin::Taken_before(*this)) object().SetActive(false);
    if (GameObject* player = scene().find_with_tag("Player")) _PLAYER = player->get<PLAYER>();
}

void Beans::Button_function() {
    object().layer = kTakenLayer;
    if (_PLAYER) _PLAYER->Get_beans(object());
    Interaction_obj::Release_button_of(object());
}

}  // namespace hh
