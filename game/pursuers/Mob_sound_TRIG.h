#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class Crouch;
class Grandfather;
class PLAYER;
class PhisController;

// The grandfather's hearing: a player walking upright inside it is heard every physics step,
// and the last-known-point marker follows the footsteps.
class Mob_sound_TRIG : public Behaviour {
    HH_BEHAVIOUR(Mob_sound_TRIG)
  public:
    Grandfather* _Grandfather = nullptr;
    PhisController* _PhisController = nullptr;
    Crouch* _Crouch = nullptr;
    PLAYER* _PLAYER = nullptr;

    void Start() override;
    void OnTriggerStay(Collider& other) override;

    bool Hears_player() const;
};

}  // namespace hh
