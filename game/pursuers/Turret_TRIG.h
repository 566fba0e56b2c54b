#pragma once

#include "engine/core/behaviour.h"
#include "game/pursuers/Zone_bodies.h"

namespace hh {

class Turret;

// A turret's zone: the turret watches while a body is inside. Which bodies it meets is the
// scene's physics layers' to say (the player's body only).
class Turret_TRIG : public Behaviour {
    HH_BEHAVIOUR(Turret_TRIG)
  public:
    Turret* _Turret = nullptr;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    int bodies_inside() const { return bodies_.count(); }

  private:
    Zone_bodies bodies_;
};

}  // namespace hh
