#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class ADS_and_IAP;
class AudioSource;
class Cage_puzzle;
class Collider;
class GameObject;
class Grandfather;
class Ingame_menu;
class PLAYER;
class PlayerLookAt;

// The grandfather's reach. A chased player who stays inside it is caught: control is taken,
// the camera is pulled to his hand, and the capture menu offers one more try (back into the
// cage) or the end of the run.
class Mob_attack_TRIG : public Behaviour {
    HH_BEHAVIOUR(Mob_attack_TRIG)
  public:
    GameObject* player_cam_hand_point = nullptr;
    GameObject* player_cam_look_point = nullptr;
    float capture_punch_time = 4;
    float capture_menu_ON_time = 0.9f;
    float cam_move_speed = 8;
    float cam_rot_speed = 2;
    bool cam_move_ON = false;
    PLAYER* _PLAYER = nullptr;
    Grandfather* _Grandfather = nullptr;
    PlayerLookAt* _PlayerLookAt = nullptr;
    bool sees_player_check = false;
    int captures_counter = 0;
    GameObject* cage_point = nullptr;
    GameObject* game_over_prefab = nullptr;
    AudioSource* capture_sound = nullptr;
    AudioSource* game_over_sound = nullptr;
    Cage_puzzle* _Cage_puzzle = nullptr;
    ADS_and_IAP* _ADS_and_IAP = nullptr;
    Ingame_menu* _Ingame_menu = nullptr;
    AudioSource* punch_sound = nullptr;

    // Kept for the whole run of the program: which strike the next capture plays.
    struct Strikes {
        int attack_anim_number = 0;
    };
    static int& attack_anim_number(Engine& engine);

    static constexpr double kCheckInterval = 0.1;
    static constexpr double kAgentOffAfterCapture = 1;
    static constexpr double kGameOverTime = 5;
    static constexpr int kCaptureWithGameOverSound = 5;

    void describe(FieldList& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void Player_to_basement();
    void Game_over();
    void Back_to_main_menu();
    void Mob_agent_enable();

    bool Can_capture() const;

  private:
    Routine Sees_check_COR();
    Routine Capture_COR();
    void Start_capture();
    void Play_strike();
    void Take_tools_away();
    void Put_player_in_cage();
    void Close_the_cage();
    void Write_positions();
    Collider* own_collider() const;
};

}  // namespace hh
