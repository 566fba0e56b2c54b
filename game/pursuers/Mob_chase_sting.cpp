#include "game/pursuers/Mob_chase_sting.h"

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "game/pursuers/Grandfather.h"
#include "game/pursuers/awareness.h"

namespace hh {

void Mob_chase_sting::describe(FieldList& f) {
    f("last_sees_player_ID", last_sees_player_ID);
}

void Mob_chase_sting::Start() {
    if (!_Grandfather) _Grandfather = object().get_in_parent<Grandfather>();
    if (_Grandfather) last_sees_player_ID = _Grandfather->sees_player_ID;
}

void Mob_chase_sting::Update() {
    if (!_Grandfather) return;
    const int now = _Grandfather->sees_player_ID;
    if (now == awareness::kSeesPlayer && last_sees_player_ID != awareness::kSeesPlayer &&
        sting_sound)
        sting_sound->Play();
    last_sees_player_ID = now;
}

}  // namespace hh
