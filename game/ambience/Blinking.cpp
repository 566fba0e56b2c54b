/*
 * Runs each blink as one coroutine: Update() starts Blink_COR(), which waits a random time, closes
 * the eyelids, opens them and sets blinking_is_ready for the next cycle.
 */
#include "game/ambience/Blinking.h"

#include "engine/random/random.h"
#include "engine/render/blend_shapes.h"

namespace hh {

void Blinking::describe(FieldList& f) {
    f("blinking_is_ready", blinking_is_ready);
    f("blinking_value", blinking_value);
}

void Blinking::Update() {
    if (!blinking_is_ready) return;
    // Cleared first, so later updates cannot start a second blink while this one runs.
    blinking_is_ready = false;
    start_routine("Blink_COR", Blink_COR());
}

float Blinking::Eyes() const {
    return smr->GetBlendShapeWeight(kEyesShape);
}

void Blinking::Set_eyes(float weight) {
    smr->SetBlendShapeWeight(kEyesShape, weight);
}

Routine Blinking::Blink_COR() {
    // A mesh without eyelids would never reach "closed" and spin here for ever.
    if (!smr || smr->blend_shape_count() <= kEyesShape) co_return;
    co_await wait(random().range(kMinWait, kMaxWait));
    // From 0, five steps of 20 reach 100, and the sixth check ends the loop.
    for (;;) {
        co_await next_physics_step();
        if (Eyes() >= kClosed) break;
        Set_eyes(Eyes() + kStep);
    }
    for (;;) {
        co_await next_physics_step();
        if (Eyes() <= kOpen) break;
        Set_eyes(Eyes() - kStep);
    }
    blinking_is_ready = true;
}

}  // namespace hh
