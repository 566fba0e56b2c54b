#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class Animator;
class Door;

// The grandfather's reach for doors: an unlocked interior door he walks into is opened, and
// tried again every 0.2 s while he stays at it (the player may shut it in his face).
class Mob_doors_TRIG : public Behaviour {
    HH_BEHAVIOUR(Mob_doors_TRIG)
  public:
    Door* _Door = nullptr;
    bool opening_ON = false;
    Animator* mob_animator = nullptr;

    static constexpr double kRetryInterval = 0.2;
    static constexpr double kOpenDoorLayerTime = 2;

    void describe(FieldList& f) override;
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void Open_door_layer_OFF();

  private:
    Routine Open_door_COR();
};

}  // namespace hh
