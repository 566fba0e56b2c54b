#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class AudioSource;
class Grandfather;

// A sting the moment the grandfather starts to chase: when his awareness rises to 2 (he sees
// the player) from anything below it. Sits on the grandfather or anywhere under him.
class Mob_chase_sting : public Behaviour {
    HH_BEHAVIOUR(Mob_chase_sting)
  public:
    Grandfather* _Grandfather = nullptr;
    AudioSource* sting_sound = nullptr;
    int last_sees_player_ID = 0;

    void describe(FieldList& f) override;
    void Start() override;
    void Update() override;
};

}  // namespace hh
