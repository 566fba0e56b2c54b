#include "game/interaction/Coin.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/interaction/Interaction_obj.h"
#include "game/player/PLAYER.h"
#include "game/pursuers/Grandfather.h"
#include "game/pursuers/awareness.h"

namespace hh {

// The key is the object's own name, so pickups with the same name share one record; a key never
// written counts as not taken.
bool Coin::Taken_before(const Behaviour& pickup) {
    const std::string& key = pickup.object().name;
    return pickup.store().HasKey(key) && pickup.store().GetInt(key) == 0;
}

void Coin::Start() {
    if (Taken_before(*this)) object().SetActive(false);
    if (GameObject* player = scene().find_with_tag("Player")) _PLAYER = player->get<PLAYER>();
    if (GameObject* grandfather = scene().find("Grandfather"))
        _Grandfather = grandfather->get<Grandfather>();
}

void Coin::Button_function() {
    object().layer = kTakenLayer;
    if (_PLAYER) _PLAYER->Get_coin(object());
    Interaction_obj::Release_button_of(object());
}

void Coin::OnCollisionEnter(const Collision&) {
    if (_Grandfather && _Grandfather->sees_player_ID < awareness::kSeesPlayer)
        _Grandfather->Go_to_coin_point(&object());
}

}  // namespace hh
