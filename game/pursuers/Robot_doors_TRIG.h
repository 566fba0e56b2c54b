#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class Door;

// A robot's reach for doors: an unlocked interior door it runs into is opened, and tried again
// every 0.2 s while it stays at it.
class Robot_doors_TRIG : public Behaviour {
    HH_BEHAVIOUR(Robot_doors_TRIG)
  public:
    Door* _Door = nullptr;
    bool opening_ON = false;

    static constexpr double kRetryInterval = 0.2;

    void describe(FieldList& f) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    Routine Open_door_COR();
};

}  // namespace hh
