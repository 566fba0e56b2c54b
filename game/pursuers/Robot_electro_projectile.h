#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class PLAYER;
class Robot;

enum class projectile_type_ENUM { grid = 0, electro = 1 };

// A robot's shot: flies straight ahead and ends at the first thing it meets; reaching the
// player's death volume holds the player in a net or an electric field.
class Robot_electro_projectile : public Behaviour {
    HH_BEHAVIOUR(Robot_electro_projectile)
  public:
    projectile_type_ENUM projectile_type = projectile_type_ENUM::electro;
    int move_speed = 5;
    bool move_ON = true;
    PLAYER* _PLAYER = nullptr;
    Robot* _Robot = nullptr;  // the robot that fires it, set when its pool is made

    void describe(FieldList& f) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    // "grid" or "electro", the name the hub's block takes.
    const char* Effect_type() const;
};

}  // namespace hh
