/*
 * Runs a trap's attack while its zone holds at least one body. The first body in starts the
 * routine that fits trap_type, and the last one out stops it by the same name. The animation and
 * object attacks loop inside their routines, while the travelling weapon's routine only sets
 * wp_move_ON and Update then moves it frame by frame.
 */
#include "game/pursuers/Trap.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"

namespace hh {

void Trap::describe(FieldList& f) {
    f("attack_delay", attack_delay);
    f("attack_obj_off_delay", attack_obj_off_delay);
    f("move_speed", move_speed);
    f("wp_move_ON", wp_move_ON);
    f("next_point_ID", next_point_ID);
}

// Starting and stopping both go by this name, so trap_type must not change while a body is inside,
// or the stop would name another routine.
const char* Trap::attack_routine_name() const {
    switch (trap_type) {
        case trap_type_ENUM::Obj:
            return "Obj_attack";
        case trap_type_ENUM::WP_move:
            return "WP_move_attack";
        case trap_type_ENUM::Anim:
            break;
    }
    return "Anim_attack";
}

// ---- the zone ----

void Trap::OnTriggerEnter(Collider& other) {
    // The first body in arms it; more bodies change nothing.
    if (bodies_.enter(other) && bodies_.count() == 1)
        start_routine(attack_routine_name(), Attack_routine());
}

void Trap::OnTriggerExit(Collider& other) {
    // With two bodies inside, the first to leave does not stop the trap.
    if (bodies_.leave(other) && bodies_.empty()) Stop_attack();
}

void Trap::Stop_attack() {
    stop_routine(attack_routine_name());
    if (trap_type != trap_type_ENUM::WP_move) return;
    // The travelling weapon stops where it is; the others stay as they are (a thrust out
    // stays out).
    wp_move_ON = false;
    if (wp_move_FX) wp_move_FX->SetActive(false);
}

Routine Trap::Attack_routine() {
    switch (trap_type) {
        case trap_type_ENUM::Obj:
            return Obj_attack();
        case trap_type_ENUM::WP_move:
            return WP_move_attack();
        case trap_type_ENUM::Anim:
            break;
    }
    return Anim_attack();
}

// ---- the attacks ----

Routine Trap::Anim_attack() {
    // The loop has no exit of its own; Stop_attack ends it. The first attack comes at once, the
    // next after attack_delay.
    for (;;) {
        if (trap_animator) trap_animator->SetTrigger("Attack");
        if (attack_sound) attack_sound->Play();
        co_await wait(attack_delay);
    }
}

Routine Trap::Obj_attack() {
    for (;;) {
        if (trap_obj) trap_obj->SetActive(true);
        // A cycle lasts both waits: with 0.5 and 3 the weapon is out for 0.5 s in every 3.5 s.
        co_await wait(attack_obj_off_delay);
        if (trap_obj) trap_obj->SetActive(false);
        co_await wait(attack_delay);
    }
}

Routine Trap::WP_move_attack() {
    if (!Has_points_to_travel()) co_return;
    wp_move_ON = true;
    if (wp_move_FX) wp_move_FX->SetActive(true);
    co_await wait(kWpMoveStartTime);
}

bool Trap::Has_points_to_travel() {
    bool usable = wp_move_obj_TR && !move_points_AR.empty();
    // A single null point makes the whole list unusable, because Travel follows each pointer in
    // turn.
    for (GameObject* p : move_points_AR) usable = usable && p;
    if (!usable)
        log().warning("Trap " + object().name +
                      " has no weapon or no points to travel; it does not move");
    return usable;
}

void Trap::Update() {
    if (!wp_move_ON) return;
    // The flag may also be set from outside (the scene, the console).
    if (!Has_points_to_travel()) {
        // Clearing the flag also keeps the warning from being logged again every frame.
        wp_move_ON = false;
        return;
    }
    Travel();
}

void Trap::Travel() {
    const int points = static_cast<int>(move_points_AR.size());
    if (next_point_ID < 0 || next_point_ID >= points) next_point_ID = 0;  // the list was changed
    const Vec3 goal = move_points_AR[static_cast<size_t>(next_point_ID)]->position();
    const Vec3 at = math::move_towards(wp_move_obj_TR->position(), goal, move_speed * delta_time());
    wp_move_obj_TR->set_position(at);
    // The exact comparison works because move_towards lands on the goal once it is within one
    // step. The modulo closes the loop: with three points, 2 is followed by 0.
    if (at == goal) next_point_ID = (next_point_ID + 1) % points;
}

}  // namespace hh
