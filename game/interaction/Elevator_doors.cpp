/*
 * Turns the door animator's state into the position of two sliding leaves. Controller builds the
 * state machine, Openness reads its progress as a fraction, and LateUpdate places both leaves from
 * that fraction.
 */
#include "game/interaction/Elevator_doors.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace hh {

AnimatorController Elevator_doors::Controller() {
    AnimLayer doors;
    doors.name = "Doors";
    doors.default_state = kClosedState;
    doors.states = {{kClosedState, 1, true, "", {}},
                    {kOpeningState, kSlideSeconds, false, kOpenedState, {}},
                    {kOpenedState, 1, true, "", {}},
                    {kClosingState, kSlideSeconds, false, kClosedState, {}}};
    // Each slide can be reversed midway: "Open" is accepted while closing and "Close" while
    // opening.
    doors.transitions = {{kClosedState, "Open", kOpeningState},
                         {kClosingState, "Open", kOpeningState},
                         {kOpenedState, "Close", kClosingState},
                         {kOpeningState, "Close", kClosingState}};
    AnimatorController c;
    c.layers.push_back(doors);
    return c;
}

void Elevator_doors::Start() {
    if (!door_animator) door_animator = object().get<Animator>();
    // The leaves must be placed shut in the scene: each frame offsets them from these positions,
    // so the slide never accumulates.
    if (left_leaf) left_rest_ = left_leaf->local_position;
    if (right_leaf) right_rest_ = right_leaf->local_position;
}

float Elevator_doors::Openness() const {
    if (!door_animator) return 0;
    const std::string& state = door_animator->current_state(0);
    const float t = std::clamp(door_animator->normalized_time(0), 0.0f, 1.0f);
    if (state == kOpenedState) return 1;
    if (state == kOpeningState) return t;
    // A quarter of the way through closing gives 0.75, which puts each leaf 0.6 from rest at the
    // default distance of 0.8.
    if (state == kClosingState) return 1 - t;
    return 0;
}

void Elevator_doors::LateUpdate() {
    const float slide = Openness() * slide_distance;
    if (left_leaf) left_leaf->local_position = left_rest_ - Vec3{slide, 0, 0};
    if (right_leaf) right_leaf->local_position = right_rest_ + Vec3{slide, 0, 0};
}

}  // namespace hh
