#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class GameObject;
class Inventory;

// A burning fireplace with a key in it: the key can be taken once the fire is put out with
// the water bottle. Put out for good ("Fireplace_fire_extinguished").
class Fireplace_puzzle : public Behaviour {
    HH_BEHAVIOUR(Fireplace_puzzle)
  public:
    GameObject* interaction_point = nullptr;
    GameObject* fire_effect = nullptr;  // particles and the fire's sound
    GameObject* fire_light = nullptr;
    GameObject* smoke_effect = nullptr;
    GameObject* key = nullptr;           // lies in the fire, with a collider
    GameObject* water_bottle = nullptr;  // the item; found by name when the scene gives none
    Inventory* _Inventory = nullptr;

    void Start() override;

    void Fire_OFF();
    void Fire_OFF_on_start();
    bool Fire_out() const;

  private:
    void Set_key_takeable(bool takeable);
};

}  // namespace hh
