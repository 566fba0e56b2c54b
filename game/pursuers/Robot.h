#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/physics/physics.h"

namespace hh {

class Animator;
class AudioSource;
class GameObject;
class NavMeshAgent;
class PLAYER;

// A robot guarding part of a level: walks its waypoint graph with the turret sweeping at each
// pause, follows a player it hears, and fires pooled projectiles at a player it sees, never
// straying past its leash from the first waypoint. Two switch buttons or water turn it off for
// a while. Awareness is robot_sees_player_ID: 0 patrolling, 1 heard, 2 sees and shoots.
class Robot : public Behaviour {
    HH_BEHAVIOUR(Robot)
  public:
    bool robot_ON = false;
    float robot_ON_delay = 20;
    GameObject* robot_tower_TR = nullptr;
    float walk_speed = 0.6f;
    float tower_rot_speed = 5;
    int tower_idle_rot_ON_ID = 0;  // 0 aims at look_point, 1 sweeps toward +45, 2 toward -45
    float tower_idle_rot_speed = 30;
    float max_dist = 10;
    NavMeshAgent* agent = nullptr;
    GameObject* look_point = nullptr;
    GameObject* start_look_point = nullptr;
    GameObject* target = nullptr;
    std::vector<GameObject*> wps_AR;
    std::vector<GameObject*> buttons_AR;
    GameObject* start_WP = nullptr;
    GameObject* vision_point = nullptr;
    bool delay_on_WP = false;
    float delay_time_on_WP_MIN = 4;
    float delay_time_on_WP_MAX = 8;
    GameObject* player = nullptr;
    GameObject* player_camera = nullptr;
    bool player_on_vision_TRIG = false;
    int robot_sees_player_ID = 0;
    LayerMask sees_ray_layer_mask = layers::mask(layers::kDefault);
    GameObject* my_transform = nullptr;
    PLAYER* _PLAYER = nullptr;
    Animator* robot_animator = nullptr;
    int current_wp_number = 0;
    GameObject* robot_tower_OFF_parent = nullptr;
    Vec3 start_tower_pos{0, 0, 0};
    Quat start_tower_rot{1, 0, 0, 0};
    float shoot_delay = 2;
    GameObject* fire_point = nullptr;
    GameObject* mobs_target_point = nullptr;
    GameObject* projectile_pool_parent = nullptr;
    int current_pool_element_ID = 0;
    Scene::Recipe projectile;
    int projectile_pool_count = 20;
    std::vector<GameObject*> projectile_pool_AR;
    bool shooting_ON = false;
    AudioSource* tower_rot_sound = nullptr;
    AudioSource* robot_off_sound = nullptr;
    AudioSource* robot_on_sound = nullptr;
    AudioSource* button_sound = nullptr;

    // Within this of the player it stands still to shoot.
    static constexpr float kShootingDistance = 2;
    static constexpr double kWakingTime = 2;

    void describe(FieldList& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void Robot_OFF();
    void Robot_ON();
    void Robot_GO();
    void Continue_patrolling();
    void Sees_player();
    void Heard_player();
    void Set_next_available_WP();

    bool Current_state_is(const std::string& state) const;
    bool Within_leash() const;
    // Either robot's field or net holds the player: nobody starts seeing him meanwhile.
    bool Player_blocked_by_effect() const;
    bool Player_out_of_reach() const;

  private:
    Routine Set_destination_COR();
    Routine Check_dist_to_start_WP_COR();
    Routine Check_dist_to_player_COR();
    Routine Ray_on_player_COR();
    Routine Shooting_COR();
    void Sight_test();
    void Keep_distance_to_player();
    void Fill_projectile_pool();
    void Fire();
    void Stop_shooting();
    void Walk_unless_walking();
    void Turn_tower();
    void Sweep_tower(float toward_yaw, int next_mode);
};

}  // namespace hh
