#include "game/interaction/Consumables_for_searches.h"

#include "engine/core/scene.h"
#include "game/interaction/Coin.h"
#include "game/interaction/Interaction_obj.h"
#include "game/player/PLAYER.h"

namespace hh {

void Consumables_for_searches::Start() {
    if (Coin::Taken_before(*this)) object().SetActive(false);
    if (GameObject* player = scene().find_with_tag("Player")) _PLAYER = player->get<PLAYER>();
}

// Taken like a bean can, as a dose of adrenaline.
void Consumables_for_searches::Button_function() {
    object().layer = kTakenLayer;
    if (_PLAYER) _PLAYER->Get_adrenalin(object());
    Interaction_obj::Release_button_of(object());
}

}  // namespace hh
