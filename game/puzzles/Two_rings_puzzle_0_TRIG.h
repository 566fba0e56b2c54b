#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class GameObject;
class Two_rings_puzzle_0;

// The rings puzzle's check zone: the combination is right while both marks of the drawn
// pattern are inside it.
class Two_rings_puzzle_0_TRIG : public Behaviour {
    HH_BEHAVIOUR(Two_rings_puzzle_0_TRIG)
  public:
    GameObject* for_trig_obj_A = nullptr;
    GameObject* for_trig_obj_B = nullptr;
    int all_objects_ID = 0;  // how many of the two marks are inside
    Two_rings_puzzle_0* _Two_rings_puzzle_0 = nullptr;

    void describe(FieldList& f) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    bool Is_mark(const Collider& other) const;
};

}  // namespace hh
