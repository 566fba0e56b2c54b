/*
 * Runs one stop of a robot's patrol. Arrival saves the agent's speed, halts it and starts the
 * turret's idle sweep; Delay, at once or after a random pause, restores the speed and picks the
 * next target. Both halves share last_mob_speed, so Delay relies on an arrival having come first.
 */
#include "game/pursuers/Robot_wp_TRIG.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "game/pursuers/Robot.h"
#include "game/pursuers/animator_states.h"

namespace hh {

void Robot_wp_TRIG::describe(FieldList& f) {
    f("wp_number", wp_number);
    f("random_wp_ID", random_wp_ID);
    f("last_mob_speed", last_mob_speed);
}

void Robot_wp_TRIG::Awake() {
    // The pause is scheduled by this name, so it must match the string given to invoke.
    register_call("Delay", [this] { Delay(); });
}

void Robot_wp_TRIG::OnTriggerEnter(Collider& other) {
    // Only its own robot, and only when this is where it was heading.
    if (!_Robot || other.object().name != _Robot->object().name || !_Robot->target ||
        _Robot->target->name != object().name)
        return;
    // The check above goes by name, so the stored robot is replaced by the one that really came
    // in.
    if (Robot* arrived = other.object().get_in_parent<Robot>()) _Robot = arrived;
    Robot& r = *_Robot;
    if (!r.robot_ON) return;
    last_mob_speed = r.agent ? r.agent->speed : 0;
    if (!r.delay_on_WP) {
        Delay();
        return;
    }
    if (r.agent) r.agent->speed = 0;
    if (r.robot_animator) r.robot_animator->SetTrigger(kRobotIdle);
    r.tower_idle_rot_ON_ID = 1;
    if (r.tower_rot_sound) r.tower_rot_sound->Play();
    invoke("Delay", random().range(r.delay_time_on_WP_MIN, r.delay_time_on_WP_MAX));
}

void Robot_wp_TRIG::Delay() {
    // Switched off or after the player meanwhile: that decides where it goes.
    if (!_Robot || !_Robot->robot_ON || _Robot->robot_sees_player_ID != 0) return;
    Robot& r = *_Robot;
    if (r.agent) r.agent->speed = last_mob_speed;
    if (r.robot_animator && !r.Current_state_is(kRobotWalk))
        r.robot_animator->SetTrigger(kRobotWalk);
    if (!next_WP_AR.empty()) {
        // The upper bound is not drawn: three waypoints give 0, 1 or 2. With no waypoints the old
        // target stays.
        random_wp_ID = random().range(0, static_cast<int>(next_WP_AR.size()));
        r.target = next_WP_AR[static_cast<size_t>(random_wp_ID)];
    }
    r.tower_idle_rot_ON_ID = 0;
    if (r.tower_rot_sound) r.tower_rot_sound->Pause();
}

}  // namespace hh
