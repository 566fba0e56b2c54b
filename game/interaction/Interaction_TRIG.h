#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace hh {

class GameObject;

// The player's interaction volume: hands each interactive object that enters it the first
// free prompt of the pool, in pool order, and takes the prompt back when the object leaves.
class Interaction_TRIG : public Behaviour {
    HH_BEHAVIOUR(Interaction_TRIG)
  public:
    std::vector<GameObject*> interaction_buttons_AR;  // the pool; a prompt is free when inactive

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace hh
