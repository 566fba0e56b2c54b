#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class Door;
class Grandfather;

// A patrol waypoint. When the grandfather reaches the waypoint he was heading for he pauses
// and looks around, then picks a waypoint of another group that he can get to.
class Waypoint_TRIG : public Behaviour {
    HH_BEHAVIOUR(Waypoint_TRIG)
  public:
    int wp_number = 0;  // waypoints sharing a number form a group
    int random_wp_ID = 0;
    float last_mob_speed = 0;
    Grandfather* _Grandfather = nullptr;
    Door* _Door = nullptr;  // the door this waypoint is reached through, if any

    void describe(FieldList& f) override;
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    // The end of the pause: the next waypoint.
    void Delay();

  private:
    int pause_ID_ = 0;  // this waypoint's pause, while its Delay is pending
};

}  // namespace hh
