#pragma once

#include "engine/core/behaviour.h"
#include "engine/physics/collider.h"

namespace hh {

class HeadSwing;
class PhisController;

// On a staircase's trigger volume: a stronger head bob while the player is on the stairs, and
// a grippy material on the stairs while the player stands still, so the body does not slide.
class Stairs_TRIG : public Behaviour {
    HH_BEHAVIOUR(Stairs_TRIG)
  public:
    Collider* stairs_collider = nullptr;
    PhysicsMaterialPtr stairs_ph_mat_0;  // not used
    PhysicsMaterialPtr stairs_ph_mat_1;
    float stairs_SwingAmplitWalk = 1;
    float start_SwingAmplitWalk = 0;
    HeadSwing* _HeadSwing = nullptr;
    PhisController* _PhisController = nullptr;

    void describe(FieldList& f) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace hh
