#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class CapsuleCollider;
class GameObject;
class Grandfather;

// The last-known-point marker. The grandfather heads for it when he hears the player, loses
// sight of him or goes for a coin; on reaching it he looks around, then walks to the nearest
// waypoint he can reach.
class Player_last_point_TRIG : public Behaviour {
    HH_BEHAVIOUR(Player_last_point_TRIG)
  public:
    Grandfather* _Grandfather = nullptr;
    float wait_time_MIN = 4;
    float wait_time_MAX = 8;
    GameObject* current_near_WP = nullptr;
    float start_collider_radius = 0;
    CapsuleCollider* cap_collider = nullptr;

    void describe(FieldList& f) override;
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    void Reset_radius();
    // FACTOR times the radius it started with.
    void Widen_radius(float factor);

  private:
    Routine Go_to_WP_COR();
    GameObject* Nearest_available_WP() const;
    void Remove_coin();
};

}  // namespace hh
