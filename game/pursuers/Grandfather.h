#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"

namespace hh {

class Animator;
class AudioSource;
class Collider;
class GameObject;
class NavMeshAgent;
class PLAYER;
class Rigidbody;

// The house's pursuer: patrols waypoints, sees and hears the player, chases, investigates the
// last known point and thrown coins, and is knocked down or stopped by the player's tools.
// Awareness is sees_player_ID: 0 unaware, 1 investigating, 2 sees the player and chases.
class Grandfather : public Behaviour {
    HH_BEHAVIOUR(Grandfather)
  public:
    float walk_speed = 0.6f;
    float chase_speed = 1;
    float ON_delay_after_pistol_water = 12;
    float ON_delay_after_beans_farting = 16;
    NavMeshAgent* agent = nullptr;
    bool look_on_player = false;
    Animator* mob_animator = nullptr;
    GameObject* target = nullptr;
    bool grandfather_ON = false;
    std::vector<GameObject*> wps_AR;
    std::vector<GameObject*> mob_after_capture_points_AR;
    GameObject* start_WP = nullptr;
    GameObject* vision_point = nullptr;
    GameObject* hips_TR = nullptr;
    bool delay_on_WP = false;
    float delay_time_on_WP_MIN = 4;
    float delay_time_on_WP_MAX = 8;
    GameObject* player = nullptr;
    GameObject* player_camera = nullptr;
    GameObject* player_last_point_TRIG = nullptr;
    bool player_on_vision_TRIG = false;
    int sees_player_ID = 0;
    LayerMask sees_ray_layer_mask = layers::mask(layers::kDefault);
    PLAYER* _PLAYER = nullptr;
    GameObject* my_transform = nullptr;
    GameObject* current_coin_point = nullptr;
    std::vector<Rigidbody*> bone_rbs_AR;
    AudioSource* cough_sound = nullptr;
    // The solid capsule he walks in, switched off while he is down.
    Collider* body_collider = nullptr;

    // Where an elevator arrival puts him, by a random draw below 3.
    static const Vec3 kElevatorArrivalPoints[3];
    // Pulls the ragdoll's chest away from the player, per metre between them.
    static constexpr float kPistolForcePerMetre = 500;

    void describe(FieldList& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void Sees_player();
    void Go_to_player_last_point();
    void Go_to_coin_point(GameObject* coin_point);
    void Set_next_available_WP();
    // Whether it took effect: a stopped grandfather, or one in the middle of a capture, ignores it.
    bool Grandfather_OFF(const std::string& off_type);
    void Grandfather_ON_after_pistol_water();
    void Grandfather_ON_after_beans_farting();

    // A waypoint he may walk to: no door on the way, or one that can be opened now.
    static bool Waypoint_available(const GameObject& wp);
    // Puts him at POSITION on the walkable mesh (exactly there when it is off the mesh).
    void Place_at(const Vec3& position);
    bool Current_state_is(const std::string& state) const;

    // A pause at a waypoint holds him at speed 0. However it ends (its time is up, he hears or
    // sees the player, a coin lures him) the speed he had comes back with its end; the number
    // returned tells the waypoint whether its pause is still the one under way.
    int Begin_waypoint_pause(float speed_before);
    bool Waypoint_pause_is(int pause_ID) const { return paused_on_wp_ && pause_ID == pause_count_; }
    void End_waypoint_pause();

  private:
    Routine Set_destination_COR();
    Routine Ray_on_player_COR();
    void Sight_test();
    void Place_at_start();
    Routine Arrival_placement_COR();
    void Place_at_arrival_point();
    void Collect_bone_bodies();
    void Set_bones_kinematic(bool kinematic);
    void Push_ragdoll_away_from_player();
    void Switch_on_again();
    void Face_player();

    bool placed_for_elevator_ = false;
    bool paused_on_wp_ = false;
    float speed_before_pause_ = 0;
    int pause_count_ = 0;
};

}  // namespace hh
