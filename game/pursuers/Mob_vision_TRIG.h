#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class Grandfather;
class PLAYER;

// The grandfather's field of view. A player inside it is seen once the sight line is clear
// (the grandfather's sight test); leaving it while chased sends him to where the player was.
class Mob_vision_TRIG : public Behaviour {
    HH_BEHAVIOUR(Mob_vision_TRIG)
  public:
    Grandfather* _Grandfather = nullptr;
    PLAYER* _PLAYER = nullptr;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

// The grandfather on the root of OBJECT's hierarchy, if any.
Grandfather* grandfather_of(GameObject& object);

}  // namespace hh
