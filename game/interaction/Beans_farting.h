#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class Collider;
class GameObject;

// The gas cloud that beans leave (one copy per use). It travels with the player for
// start_delay seconds, then settles where the player is by then; the first time it stops the
// grandfather its volume goes off, and start_delay + destroy_delay after it was made it is gone.
class Beans_farting : public Behaviour {
    HH_BEHAVIOUR(Beans_farting)
  public:
    float start_delay = 3;
    float destroy_delay = 15;
    Collider* my_collider = nullptr;  // the cloud's volume, off until it settles
    GameObject* effect = nullptr;     // the visible gas, off until it settles

    void describe(FieldList& f) override;
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

    void Settle();
    void Destroy_cloud();

  private:
    void Try_to_stop(Collider& other);
};

}  // namespace hh
