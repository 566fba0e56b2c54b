#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "game/pursuers/Zone_bodies.h"

namespace hh {

class Animator;
class AudioSource;
class GameObject;

enum class trap_type_ENUM { Anim = 0, Obj = 1, WP_move = 2 };

// A trap armed by its zone (a trigger volume on its own object): while a body is inside it
// attacks again and again, by an animation, by a weapon object that thrusts out and back, or
// by a weapon that travels a loop of points. Its weapons, children of this object tagged
// "Player_hit_weapon", kill through the player's death volume, which then stops the trap.
class Trap : public Behaviour {
    HH_BEHAVIOUR(Trap)
  public:
    static constexpr double kWpMoveStartTime = 1;

    trap_type_ENUM trap_type = trap_type_ENUM::Anim;
    float attack_delay = 3;
    Animator* trap_animator = nullptr;
    AudioSource* attack_sound = nullptr;
    GameObject* trap_obj = nullptr;
    float attack_obj_off_delay = 0.5f;
    float move_speed = 1;
    bool wp_move_ON = false;
    GameObject* wp_move_obj_TR = nullptr;
    std::vector<GameObject*> move_points_AR;
    int next_point_ID = 0;
    GameObject* wp_move_FX = nullptr;

    void describe(FieldList& f) override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The name its attack routine runs under: "Anim_attack", "Obj_attack" or "WP_move_attack".
    const char* attack_routine_name() const;
    int bodies_inside() const { return bodies_.count(); }

  private:
    Routine Anim_attack();
    Routine Obj_attack();
    Routine WP_move_attack();
    Routine Attack_routine();
    void Stop_attack();
    bool Has_points_to_travel();
    void Travel();

    Zone_bodies bodies_;
};

}  // namespace hh
