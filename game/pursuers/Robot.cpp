#include "game/pursuers/Robot.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "engine/ui/ui.h"
#include "game/player/PLAYER.h"
#include "game/pursuers/Robot_electro_projectile.h"
#include "game/pursuers/Robot_wp_TRIG.h"
#include "game/pursuers/animator_states.h"

namespace hh {

namespace {
constexpr double kDestinationStep = 0.1;
constexpr double kSightStep = 0.1;
constexpr double kDistanceStep = 1;
constexpr float kSweepYaw = 45;
constexpr float kSweepTurnYaw = 44;  // a degree short of the end, so the sweep turns in time

// Maps an angle from 0 to 360 onto -180 to 180: 315 becomes -45, which lets the sweep limits be
// compared by sign.
float signed_yaw(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}
bool active(const GameObject* o) {
    return o && o->active_self();
}
}  // namespace

void Robot::describe(FieldList& f) {
    f("robot_ON", robot_ON);
    f("robot_ON_delay", robot_ON_delay);
    f("walk_speed", walk_speed);
    f("tower_rot_speed", tower_rot_speed);
    f("tower_idle_rot_ON_ID", tower_idle_rot_ON_ID);
    f("tower_idle_rot_speed", tower_idle_rot_speed);
    f("max_dist", max_dist);
    f("delay_on_WP", delay_on_WP);
    f("delay_time_on_WP_MIN", delay_time_on_WP_MIN);
    f("delay_time_on_WP_MAX", delay_time_on_WP_MAX);
    f("player_on_vision_TRIG", player_on_vision_TRIG);
    f("robot_sees_player_ID", robot_sees_player_ID);
    f("current_wp_number", current_wp_number);
    f("shoot_delay", shoot_delay);
    f("current_pool_element_ID", current_pool_element_ID);
    f("projectile_pool_count", projectile_pool_count);
    f("shooting_ON", shooting_ON);
}

void Robot::Awake() {
    register_call("Robot_ON", [this] { Robot_ON(); });
    register_call("Robot_GO", [this] { Robot_GO(); });
    // Reached by name by what switches a robot off from outside (the water pistol).
    register_call("Robot_OFF", [this] { Robot_OFF(); });
}

void Robot::Start() {
    // Has to exist before Fill_projectile_pool, which hangs the projectiles under it.
    projectile_pool_parent = &scene().create("projectile_pool_parent");
    look_point = start_look_point;
    robot_animator = object().get<Animator>();
    my_transform = &object();
    player = scene().find_with_tag("Player");
    if (player) _PLAYER = player->get<PLAYER>();
    player_camera = scene().find_with_tag("MainCamera");
    mobs_target_point = scene().find("Mobs_target_point");
    agent = object().get<NavMeshAgent>();

    target = start_WP ? start_WP : (wps_AR.empty() ? nullptr : wps_AR.front());
    if (agent) agent->speed = walk_speed;

    start_routine("Set_destination_COR", Set_destination_COR());
    start_routine("Check_dist_to_start_WP_COR", Check_dist_to_start_WP_COR());
    start_routine("Check_dist_to_player_COR", Check_dist_to_player_COR());
    start_routine("Ray_on_player_COR", Ray_on_player_COR());
    Fill_projectile_pool();
    if (robot_ON && robot_animator) robot_animator->SetTrigger(kRobotWalk);
    // Robot_GO puts the tower back into this local pose after its time under the switched-off
    // parent.
    if (robot_tower_TR) {
        start_tower_pos = robot_tower_TR->local_position;
        start_tower_rot = robot_tower_TR->local_rotation;
    }
}

void Robot::Fill_projectile_pool() {
    if (!projectile || !fire_point) return;
    for (int i = 0; i < projectile_pool_count; ++i) {
        GameObject& p = scene().instantiate(projectile, fire_point->position(),
                                            fire_point->rotation(), projectile_pool_parent);
        // Its own robot's volumes are no target: it starts inside some of them.
        if (auto* flight = p.get<Robot_electro_projectile>()) flight->_Robot = this;
        // Pooled projectiles wait inactive until Fire places and activates them.
        p.SetActive(false);
        projectile_pool_AR.push_back(&p);
    }
}

bool Robot::Current_state_is(const std::string& state) const {
    return robot_animator && robot_animator->current_state(0) == state;
}

void Robot::Walk_unless_walking() {
    if (robot_animator && !Current_state_is(kRobotWalk)) robot_animator->SetTrigger(kRobotWalk);
}

bool Robot::Within_leash() const {
    // Without a first waypoint there is no centre to measure from, so no leash applies.
    if (wps_AR.empty() || !wps_AR.front()) return true;
    return glm::length(object().position() - wps_AR.front()->position()) < max_dist;
}

bool Robot::Player_blocked_by_effect() const {
    return _PLAYER && (active(_PLAYER->robot_electro_effect_unblock_buton) ||
                       active(_PLAYER->robot_grid_effect_unblock_buton));
}

bool Robot::Player_out_of_reach() const {
    // A missing PLAYER counts as out of reach, which holds back both sight and fire.
    return !_PLAYER || _PLAYER->player_hid || _PLAYER->ghost_mode_ON;
}

// ---- routines ----

Routine Robot::Set_destination_COR() {
    for (;;) {
        co_await wait(kDestinationStep);
        // Set again at every step because the target may be the player, who moves.
        if (agent && agent->enabled() && robot_ON && target)
            agent->SetDestination(target->position());
    }
}

Routine Robot::Check_dist_to_start_WP_COR() {
    for (;;) {
        co_await wait(kDistanceStep);
        // Ends a pursuit by sound as well as one by sight, since Continue_patrolling resets
        // awareness to 0.
        if (robot_ON && !Within_leash()) Continue_patrolling();
    }
}

Routine Robot::Check_dist_to_player_COR() {
    for (;;) {
        co_await wait(kDistanceStep);
        if (robot_ON && robot_sees_player_ID == 2) Keep_distance_to_player();
    }
}

void Robot::Keep_distance_to_player() {
    if (!player) return;
    // At 1.5 from the player the robot halts and triggers its shooting animation; at 3 it walks
    // on, provided it is within the leash and not already in the walk state. The projectiles
    // themselves come from Shooting_COR, which does not look at this distance.
    if (glm::length(player->position() - object().position()) < kShootingDistance) {
        if (agent) agent->speed = 0;
        if (robot_animator) robot_animator->SetTrigger(kRobotShoot);
    } else if (Within_leash() && !Current_state_is(kRobotWalk)) {
        if (robot_animator) robot_animator->SetTrigger(kRobotWalk);
        if (agent) agent->speed = walk_speed;
    }
}

Routine Robot::Ray_on_player_COR() {
    for (;;) {
        co_await wait(kSightStep);
        Sight_test();
    }
}

void Robot::Sight_test() {
    // These early exits leave robot_sees_player_ID as it was.
    if (!robot_ON || Player_blocked_by_effect() || !player_on_vision_TRIG ||
        Player_out_of_reach() || !vision_point || !player_camera)
        return;
    // A hit means something in the mask stands between the two points. Trigger volumes are
    // ignored, so they cannot hide the player.
    const bool blocked = physics()
                             .linecast(vision_point->position(), player_camera->position(),
                                       sees_ray_layer_mask, QueryTriggers::Ignore)
                             .has_value();
    if (blocked) {
        // A robot that has only heard the player keeps heading for him while the view is blocked.
        if (robot_sees_player_ID == 2) Continue_patrolling();
    } else if (robot_sees_player_ID <= 1) {
        Sees_player();
    }
}

Routine Robot::Shooting_COR() {
    shooting_ON = true;
    while (shooting_ON) {
        // The delay comes first: with shoot_delay at 2, the first shot falls about two seconds
        // after the sighting.
        co_await wait(shoot_delay);
        // Checked after the wait, because either condition may have changed meanwhile. A player
        // out of reach costs this shot but does not end the routine.
        if (shooting_ON && !Player_out_of_reach()) Fire();
    }
}

void Robot::Fire() {
    if (projectile_pool_AR.empty() || !fire_point) return;
    // The index is a public field and need not fit the pool's size, so a value out of range starts
    // over at 0.
    if (current_pool_element_ID < 0 ||
        current_pool_element_ID >= static_cast<int>(projectile_pool_AR.size()))
        current_pool_element_ID = 0;
    GameObject& p = *projectile_pool_AR[static_cast<size_t>(current_pool_element_ID)];
    p.set_position(fire_point->position());
    p.set_rotation(fire_point->rotation());
    p.SetActive(true);
    // With 20 projectiles, slot 19 is followed by slot 0, so the one fired longest ago is reused
    // next.
    current_pool_element_ID =
        (current_pool_element_ID + 1) % static_cast<int>(projectile_pool_AR.size());
}

void Robot::Stop_shooting() {
    shooting_ON = false;
    // A routine still waiting out its delay would fire beside the next one if sight came back
    // before it woke.
    stop_routine("Shooting_COR");
}

// ---- awareness ----

void Robot::Sees_player() {
    if (!robot_ON) return;
    // Refusing here avoids starting a pursuit that the leash check would break off at its next
    // wake.
    if (!Within_leash()) {
        log().info("Robot " + object().name + " is too far from its post to see the player");
        return;
    }
    robot_sees_player_ID = 2;
    // A second routine beside a running one would double the rate of fire.
    if (!shooting_ON) start_routine("Shooting_COR", Shooting_COR());
    look_point = mobs_target_point;
    Walk_unless_walking();
    target = player;
    tower_idle_rot_ON_ID = 0;
    if (tower_rot_sound) tower_rot_sound->Pause();
}

void Robot::Heard_player() {
    robot_sees_player_ID = 1;
    look_point = mobs_target_point;
    Walk_unless_walking();
    target = player;
    if (agent) agent->speed = walk_speed;
    tower_idle_rot_ON_ID = 0;
    if (tower_rot_sound) tower_rot_sound->Pause();
}

void Robot::Continue_patrolling() {
    // Firing and awareness are reset ahead of the early return, so they end even on a robot that
    // is off or still waking.
    Stop_shooting();
    robot_sees_player_ID = 0;
    look_point = start_look_point;
    // Off or still waking, it only forgets the player: walking again is the wake-up's to do.
    if (!robot_ON || is_invoking("Robot_GO")) return;
    if (robot_animator) robot_animator->SetTrigger(kRobotWalk);
    // Keep_distance_to_player or Robot_OFF may have left the speed at 0.
    if (agent) agent->speed = walk_speed;
    tower_idle_rot_ON_ID = 0;
    Set_next_available_WP();
    log().info("Robot " + object().name + " goes back to its patrol");
}

void Robot::Set_next_available_WP() {
    if (wps_AR.empty()) return;
    // Counts the changes of waypoint number along the array, starting from the last number
    // counted; the draw is among that many first waypoints.
    int count = 0;
    // With waypoints numbered 1, 2, 3 and current_wp_number at 1, the first is skipped, count
    // reaches 2 and current_wp_number ends at 3; the draw is then between the first two entries. A
    // null entry, or one without a Robot_wp_TRIG, has the number 0.
    for (GameObject* wp : wps_AR) {
        const auto* w = wp ? wp->get<Robot_wp_TRIG>() : nullptr;
        const int number = w ? w->wp_number : 0;
        if (number == current_wp_number) continue;
        ++count;
        current_wp_number = number;
    }
    const int drawn = random().range(0, count);
    target = wps_AR[static_cast<size_t>(drawn)];
}

// ---- turret ----

void Robot::Update() {
    if (robot_ON && robot_tower_TR) Turn_tower();
}

void Robot::Turn_tower() {
    if (tower_idle_rot_ON_ID == 1) {
        Sweep_tower(kSweepYaw, 2);
    } else if (tower_idle_rot_ON_ID == 2) {
        Sweep_tower(-kSweepYaw, 1);
    } else if (look_point) {
        const Vec3 to = look_point->position() - robot_tower_TR->position();
        // An aim point at the tower's own position gives no direction to turn to.
        if (glm::length(to) < 1e-5f) return;
        // The fraction is speed times frame time: at speed 5 and a frame of 0.02 s, a tenth of the
        // remaining angle is covered, so the turn slows as it nears its aim.
        robot_tower_TR->set_rotation(math::slerp(
            robot_tower_TR->rotation(), math::look_rotation(to), tower_rot_speed * delta_time()));
    }
}

void Robot::Sweep_tower(float toward_yaw, int next_mode) {
    // A yaw stored as 350 is read as -10. At speed 30, a frame of 0.02 s moves it 0.6 degrees
    // toward +45, to -9.4; repeat makes that 350.6 and signed_yaw brings it back to -9.4.
    const float yaw = signed_yaw(robot_tower_TR->local_euler_angles().y);
    const float turned = signed_yaw(math::repeat(
        math::move_towards_angle(yaw, toward_yaw, tower_idle_rot_speed * delta_time()), 360));
    robot_tower_TR->set_local_euler_angles({0, turned, 0});
    // Mode 1 hands over to 2 past +44 and mode 2 back to 1 past -44, so the sweep goes on until
    // something else sets the mode.
    if (toward_yaw > 0 ? turned > kSweepTurnYaw : turned < -kSweepTurnYaw)
        tower_idle_rot_ON_ID = next_mode;
}

// ---- switching off and on ----

void Robot::Robot_OFF() {
    // A further call while the robot is off must not schedule the wake-up again.
    if (!robot_ON) return;
    robot_ON = false;
    Stop_shooting();
    robot_sees_player_ID = 0;
    look_point = start_look_point;
    if (robot_animator) robot_animator->SetTrigger(kRobotOff);
    if (agent) agent->speed = 0;
    if (robot_tower_TR && robot_tower_OFF_parent)
        robot_tower_TR->set_parent(robot_tower_OFF_parent, true);
    // Switched off while waking: that wake-up must not send it walking.
    cancel_invoke("Robot_GO");
    // With the defaults, Robot_ON comes after 20 s and Robot_GO 2 s later, so the patrol resumes
    // about 22 s after switching off.
    invoke("Robot_ON", robot_ON_delay);
    if (robot_off_sound) robot_off_sound->Play();
    if (tower_rot_sound) tower_rot_sound->Stop();
}

void Robot::Robot_ON() {
    // Reactivating a button runs its OnEnable, which clears button_pressed, so both must be
    // pressed again.
    for (GameObject* button : buttons_AR)
        if (button) button->SetActive(true);
    if (robot_animator) robot_animator->SetTrigger(kRobotOn);
    // Set before the robot starts to move, so that Robot_OFF is accepted during the waking time
    // and can cancel Robot_GO.
    robot_ON = true;
    invoke("Robot_GO", kWakingTime);
    if (robot_on_sound) robot_on_sound->Play();
}

void Robot::Robot_GO() {
    if (robot_tower_TR) {
        // The parent comes first, because the pose restored below is relative to the robot.
        robot_tower_TR->set_parent(&object(), false);
        robot_tower_TR->local_position = start_tower_pos;
        robot_tower_TR->local_rotation = start_tower_rot;
    }
    // The delayed call must no longer count as pending here, since Continue_patrolling returns
    // early while Robot_GO is being awaited.
    Continue_patrolling();
}

}  // namespace hh
