/*
 * Tracks how many of the two marks are in the zone and passes the result to the puzzle. Enter and
 * exit events both go through Is_mark, so other colliders leave the count and the puzzle's flag
 * alone.
 */
#include "game/puzzles/Two_rings_puzzle_0_TRIG.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/puzzles/Two_rings_puzzle_0.h"

namespace hh {

void Two_rings_puzzle_0_TRIG::describe(FieldList& f) {
    f("all_objects_ID", all_objects_ID);
}

bool Two_rings_puzzle_0_TRIG::Is_mark(const Collider& other) const {
    const GameObject* o = &other.object();
    return o == for_trig_obj_A || o == for_trig_obj_B;
}

void Two_rings_puzzle_0_TRIG::OnTriggerEnter(Collider& other) {
    if (!Is_mark(other)) return;
    // Read before the increment: at 1 this entry makes the pair complete, at 0 it is only counted.
    const bool other_mark_inside = all_objects_ID == 1;
    ++all_objects_ID;
    if (other_mark_inside && _Two_rings_puzzle_0) _Two_rings_puzzle_0->correct_combination = true;
}

void Two_rings_puzzle_0_TRIG::OnTriggerExit(Collider& other) {
    if (!Is_mark(other)) return;
    --all_objects_ID;
    if (_Two_rings_puzzle_0) _Two_rings_puzzle_0->correct_combination = false;
}

}  // namespace hh
