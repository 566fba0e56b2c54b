#include "game/pursuers/Grandfather.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/save_keys.h"
#include "game/interaction/Door.h"
#include "game/player/PLAYER.h"
#include "game/pursuers/Player_last_point_TRIG.h"
#include "game/pursuers/Waypoint_TRIG.h"
#include "game/pursuers/animator_states.h"

namespace hh {

namespace {
// Seconds between ticks of both routines, so sight and destination are refreshed about ten times a
// second instead of every frame.
constexpr double kRoutineStep = 0.1;
}  // namespace

const Vec3 Grandfather::kElevatorArrivalPoints[3] = {
    {7.0f, 2.9f, 0.0f}, {22.0f, 0.1f, -2.6f}, {2.0f, 0.1f, -10.0f}};

void Grandfather::describe(FieldList& f) {
    f("walk_speed", walk_speed);
    f("chase_speed", chase_speed);
    f("ON_delay_after_pistol_water", ON_delay_after_pistol_water);
    f("ON_delay_after_beans_farting", ON_delay_after_beans_farting);
    f("look_on_player", look_on_player);
    f("grandfather_ON", grandfather_ON);
    f("delay_on_WP", delay_on_WP);
    f("delay_time_on_WP_MIN", delay_time_on_WP_MIN);
    f("delay_time_on_WP_MAX", delay_time_on_WP_MAX);
    f("player_on_vision_TRIG", player_on_vision_TRIG);
    f("sees_player_ID", sees_player_ID);
}

void Grandfather::Awake() {
    // Grandfather_OFF schedules these calls by name, so the strings here and in its invoke calls
    // must stay identical.
    register_call("Grandfather_ON_after_pistol_water",
                  [this] { Grandfather_ON_after_pistol_water(); });
    register_call("Grandfather_ON_after_beans_farting",
                  [this] { Grandfather_ON_after_beans_farting(); });
}

void Grandfather::Start() {
    // Has to be set before a waypoint is chosen below, because Set_next_available_WP returns at
    // once while it is false.
    grandfather_ON = true;
    my_transform = &object();
    player = scene().find_with_tag("Player");
    if (player) _PLAYER = player->get<PLAYER>();
    player_camera = scene().find_with_tag("MainCamera");
    player_last_point_TRIG = scene().find("Player_last_point_TRIG");
    mob_animator = object().get<Animator>();
    agent = object().get<NavMeshAgent>();
    // Used when no collider was assigned. The loop does not stop at the first match, so with
    // several solid colliders the last one is kept.
    if (!body_collider)
        for (auto* c : object().get_all<Collider>())
            if (!c->is_trigger) body_collider = c;

    if (start_WP)
        target = start_WP;
    else
        Set_next_available_WP();
    if (agent) agent->speed = walk_speed;
    // With the ghost mode key set to anything but 0 he is not repositioned and starts where the
    // scene has him.
    if (store().GetInt(keys::ghost_mode_ON) == 0) {
        Place_at_start();
        start_routine("Arrival_placement_COR", Arrival_placement_COR());
    }

    start_routine("Set_destination_COR", Set_destination_COR());
    start_routine("Ray_on_player_COR", Ray_on_player_COR());
    // Set_bones_kinematic walks the list filled here, so collecting must come first. Kinematic
    // bones follow the animation instead of falling as a ragdoll.
    Collect_bone_bodies();
    Set_bones_kinematic(true);
}

void Grandfather::Place_at_start() {
    if (_PLAYER && _PLAYER->player_in_elevator) {
        Place_at_arrival_point();
        return;
    }
    Place_at({store().GetFloat(keys::Grandfather_pos_X), store().GetFloat(keys::Grandfather_pos_Y),
              store().GetFloat(keys::Grandfather_pos_Z)});
}

Routine Grandfather::Arrival_placement_COR() {
    // The cabin's volume tells the hub only at the first physics step, after every Start: a
    // player who came by elevator is known to be in it from then on.
    co_await next_physics_step();
    // If Place_at_start has already used an arrival point, a second draw could move him to a
    // different one, so the flag blocks it.
    if (!placed_for_elevator_ && _PLAYER && _PLAYER->player_in_elevator) Place_at_arrival_point();
}

void Grandfather::Place_at_arrival_point() {
    placed_for_elevator_ = true;
    // The upper bound is exclusive: the draw gives 0, 1 or 2, matching the three entries of the
    // table. Both numbers must change together.
    Place_at(kElevatorArrivalPoints[random().range(0, 3)]);
}

void Grandfather::Place_at(const Vec3& position) {
    if (agent && agent->Warp(position)) return;
    object().set_position(position);
}

void Grandfather::Collect_bone_bodies() {
    // The bodies of his bones; his own body is moved by the agent and stays kinematic.
    bone_rbs_AR.clear();
    std::vector<Rigidbody*> all;
    object().get_all_in_children<Rigidbody>(all, true);
    for (auto* rb : all)
        if (&rb->object() != &object()) bone_rbs_AR.push_back(rb);
}

void Grandfather::Set_bones_kinematic(bool kinematic) {
    for (auto* rb : bone_rbs_AR) rb->is_kinematic = kinematic;
}

bool Grandfather::Current_state_is(const std::string& state) const {
    return mob_animator && mob_animator->current_state(0) == state;
}

// ---- routines ----

Routine Grandfather::Set_destination_COR() {
    for (;;) {
        // The conditions are tested on every tick, so the loop idles while he is down or his agent
        // is disabled and resumes by itself afterwards.
        co_await wait(kRoutineStep);
        // The destination follows a moving target (the player) a step behind.
        if (agent && agent->enabled() && grandfather_ON && target)
            agent->SetDestination(target->position());
    }
}

Routine Grandfather::Ray_on_player_COR() {
    for (;;) {
        co_await wait(kRoutineStep);
        Sight_test();
    }
}

void Grandfather::Sight_test() {
    // Any failed condition leaves the awareness as it is. In particular, a chase is not dropped
    // here merely because player_on_vision_TRIG has become false.
    if (!player_on_vision_TRIG || !_PLAYER || _PLAYER->player_hid || _PLAYER->ghost_mode_ON ||
        !grandfather_ON || !vision_point || !player_camera)
        return;
    // A hit on the layer mask between his eyes and the player's camera means the view is blocked;
    // trigger volumes do not count.
    const bool blocked = physics()
                             .linecast(vision_point->position(), player_camera->position(),
                                       sees_ray_layer_mask, QueryTriggers::Ignore)
                             .has_value();
    // Only changes of state act: blocked at 2 drops to 1, and clear at 0 or 1 tries to start a
    // chase. Clear at 2 does nothing, so a running chase is not restarted every 0.1 seconds.
    if (blocked) {
        if (sees_player_ID == 2) Go_to_player_last_point();
    } else if (sees_player_ID <= 1) {
        Sees_player();
    }
}

// ---- awareness ----

void Grandfather::Sees_player() {
    // Locked in the cage, the player is left alone until the cage is opened again.
    if (store().GetInt(keys::Cage_open) != 1 || !grandfather_ON) return;
    End_waypoint_pause();
    if (mob_animator && !Current_state_is(kChaseState)) mob_animator->SetTrigger(kChaseState);
    target = player;
    if (agent) agent->speed = chase_speed;
    sees_player_ID = 2;
}

void Grandfather::Go_to_player_last_point() {
    if (!grandfather_ON || !player_last_point_TRIG || !player) return;
    End_waypoint_pause();
    if (auto* marker = player_last_point_TRIG->get<Player_last_point_TRIG>())
        marker->Reset_radius();
    player_last_point_TRIG->set_position(player->position());
    sees_player_ID = 1;
    target = player_last_point_TRIG;
}

void Grandfather::Go_to_coin_point(GameObject* coin_point) {
    if (store().GetInt(keys::Cage_open) != 1 || !grandfather_ON || !coin_point ||
        !player_last_point_TRIG)
        return;
    End_waypoint_pause();
    current_coin_point = coin_point;
    player_last_point_TRIG->set_position(coin_point->position());
    // A coin is found from farther away than a footstep.
    if (auto* marker = player_last_point_TRIG->get<Player_last_point_TRIG>())
        marker->Widen_radius(3);
    sees_player_ID = 1;
    target = player_last_point_TRIG;
}

int Grandfather::Begin_waypoint_pause(float speed_before) {
    paused_on_wp_ = true;
    speed_before_pause_ = speed_before;
    if (agent) agent->speed = 0;
    return ++pause_count_;
}

void Grandfather::End_waypoint_pause() {
    if (!paused_on_wp_) return;
    paused_on_wp_ = false;
    if (agent) agent->speed = speed_before_pause_;
}

bool Grandfather::Waypoint_available(const GameObject& wp) {
    const auto* w = wp.get<Waypoint_TRIG>();
    // A waypoint without a Waypoint_TRIG, or with one that names no door, counts as available.
    return !w || !w->_Door || w->_Door->canBeOpenedNow;
}

void Grandfather::Set_next_available_WP() {
    if (!grandfather_ON) return;
    std::vector<GameObject*> available;
    for (auto* wp : wps_AR)
        if (wp && Waypoint_available(*wp)) available.push_back(wp);
    // With nothing reachable the old target stays. Otherwise, if two of five waypoints are behind
    // unavailable doors, the draw is 0 to 2 among the other three; the current one may come up
    // again.
    if (available.empty()) return;
    target = available[static_cast<size_t>(random().range(0, static_cast<int>(available.size())))];
}

// ---- facing ----

void Grandfather::Update() {
    if (look_on_player) Face_player();
}

void Grandfather::Face_player() {
    if (!player_camera) return;
    const Vec3 to = player_camera->position() - object().position();
    // When the camera is directly above or below him there is no horizontal direction to turn to,
    // so he keeps his heading.
    if (std::abs(to.x) < 1e-6f && std::abs(to.z) < 1e-6f) return;
    // Yaw is measured from the z axis: an offset of x 1, z 1 gives 45 degrees, and x 1, z 0 gives
    // 90. Height is ignored, so he never tilts.
    object().set_euler_angles({0, std::atan2(to.x, to.z) * math::kRad2Deg, 0});
}

// ---- the player's tools ----

bool Grandfather::Grandfather_OFF(const std::string& off_type) {
    // Refusing while he is already off also keeps a second hit from scheduling another wake-up on
    // top of the pending one.
    if (!grandfather_ON || (_PLAYER && _PLAYER->block_all_control)) return false;
    grandfather_ON = false;
    if (agent) agent->isStopped = true;
    if (body_collider) body_collider->set_enabled(false);
    // off_type must be one of the two names compared here, since only these branches schedule his
    // return.
    if (off_type == "pistol_water") {
        // The order matters: the animator must stop posing the bones before physics takes them
        // over, and the push has no effect on a body that is still kinematic.
        if (mob_animator) mob_animator->set_enabled(false);
        Set_bones_kinematic(false);
        Push_ragdoll_away_from_player();
        invoke("Grandfather_ON_after_pistol_water", ON_delay_after_pistol_water);
    } else if (off_type == "beans_farting") {
        if (mob_animator) mob_animator->SetTrigger("Cough");
        invoke("Grandfather_ON_after_beans_farting", ON_delay_after_beans_farting);
        if (cough_sound) cough_sound->Play();
    }
    return true;
}

void Grandfather::Push_ragdoll_away_from_player() {
    if (!hips_TR || !player_camera) return;
    GameObject* chest = hips_TR->find_path("Spine/Spine1");
    Rigidbody* rb = chest ? chest->get<Rigidbody>() : nullptr;
    if (!rb) return;
    // The force grows with distance: 2 metres apart gives 1000, 4 metres gives 2000.
    rb->add_force((object().position() - player_camera->position()) * kPistolForcePerMetre,
                  ForceMode::Force);
}

void Grandfather::Switch_on_again() {
    if (body_collider) body_collider->set_enabled(true);
    if (mob_animator) mob_animator->set_enabled(true);
    if (agent) {
        agent->isStopped = false;
        agent->speed = walk_speed;
    }
    if (mob_animator) mob_animator->SetTrigger("Walk");
    grandfather_ON = true;
    sees_player_ID = 0;
}

void Grandfather::Grandfather_ON_after_pistol_water() {
    if (grandfather_ON) return;
    // Physics must let go of the bones before he is moved and the animator poses them again.
    Set_bones_kinematic(true);
    // He gets up where the ragdoll lies.
    if (hips_TR) Place_at(hips_TR->position());
    Switch_on_again();
}

void Grandfather::Grandfather_ON_after_beans_farting() {
    if (grandfather_ON) return;
    Switch_on_again();
}

}  // namespace hh
