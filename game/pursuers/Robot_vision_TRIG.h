#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class PLAYER;
class Robot;

// A robot's field of view. A player inside it is seen once the sight line is clear (the
// robot's sight test); a player who leaves it while seen is let go at once.
class Robot_vision_TRIG : public Behaviour {
    HH_BEHAVIOUR(Robot_vision_TRIG)
  public:
    Robot* _Robot = nullptr;
    PLAYER* _PLAYER = nullptr;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

// The robot on the root of OBJECT's hierarchy, if any.
Robot* robot_of(GameObject& object);

}  // namespace hh
