#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class Crouch;
class PLAYER;
class PhisController;
class Robot;

// A robot's hearing: a player walking upright inside it is heard every physics step, hidden or
// not, until the robot sees him.
class Robot_sound_TRIG : public Behaviour {
    HH_BEHAVIOUR(Robot_sound_TRIG)
  public:
    Robot* _Robot = nullptr;
    PhisController* _PhisController = nullptr;
    Crouch* _Crouch = nullptr;
    PLAYER* _PLAYER = nullptr;

    void Start() override;
    void OnTriggerStay(Collider& other) override;

    bool Hears_player() const;
};

}  // namespace hh
