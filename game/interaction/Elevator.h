#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"

namespace hh {

class Animator;
class AudioSource;
class Collider;
class GameObject;
class Grandfather;
class Ingame_menu;
class PLAYER;

// The cabin between the house and the second level. It never moves: at the button its doors
// shut, the shaft shell slides past for a while, everything is saved and the other floor's scene
// loads, where that floor's cabin opens around the arriving player. Its trigger volume tells the
// player hub whether the player stands inside.
class Elevator : public Behaviour {
    HH_BEHAVIOUR(Elevator)
  public:
    static constexpr double kArrivalDoorDelay = 3;

    // 0: the shell moves down (the cabin seems to rise); 1: up (it seems to sink); else still.
    int elevator_floor_ID = 0;
    int next_scene_ID = 0;
    float start_move_time = 2;
    float move_time = 10;
    float scene_load_after_stop_time = 3;
    float elevator_outer_walls_move_speed = 2;
    GameObject* outer_walls = nullptr;
    GameObject* door_blocker = nullptr;
    GameObject* loading_prefab = nullptr;
    Animator* door_animator = nullptr;
    AudioSource* move_sound = nullptr;
    AudioSource* door_sound = nullptr;
    bool move_ON = false;
    PLAYER* _PLAYER = nullptr;
    Ingame_menu* _Ingame_menu = nullptr;
    Grandfather* _Grandfather = nullptr;

    void describe(FieldList& f) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Starts the ride; once started, further presses (the button, the L key) do nothing.
    void Elevator_button();
    void Door_open();
    Routine Move_COR();

    bool ride_started() const { return ride_started_; }

  private:
    Routine Arrival_COR();
    void Find_references();
    void Freeze_grandfather();
    void Move_outer_walls();
    bool Is_players_body(const Collider& collider) const;
    void Count_player_collider(int change);

    bool ride_started_ = false;
    // The player's body may bring several colliders into the volume; it is inside while any is.
    int player_colliders_inside_ = 0;
};

}  // namespace hh
