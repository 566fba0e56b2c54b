#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace hh {

class Robot;

// A robot's waypoint. When its robot arrives at the waypoint it was heading for, it pauses
// with the turret sweeping (when it pauses at all), then heads for one of next_WP_AR.
class Robot_wp_TRIG : public Behaviour {
    HH_BEHAVIOUR(Robot_wp_TRIG)
  public:
    int wp_number = 0;
    int random_wp_ID = 0;
    float last_mob_speed = 0;
    Robot* _Robot = nullptr;
    std::vector<GameObject*> next_WP_AR;

    void describe(FieldList& f) override;
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    // The end of the pause: the next waypoint of the graph.
    void Delay();
};

}  // namespace hh
