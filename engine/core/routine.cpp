#include "engine/core/routine.h"

#include "engine/core/time.h"

namespace hh {

void Routine::promise_type::FinalAwaiter::await_suspend(coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (!p.slot) return;  // the awaiting routine, if any, sees this one done
    if (p.continuation) {
        p.slot->leaf = p.continuation;
        p.slot->transfer = true;
        return;
    }
    p.slot->finished = true;
}

void RoutineWait::await_suspend(coroutine_handle<Routine::promise_type> h) noexcept {
    RoutineSlot* slot = h.promise().slot;
    if (!slot) return;
    slot->wake = kind;
    slot->wake_at = 0;
    if (slot->clock) {
        slot->suspended_frame = slot->clock->frame_count;
        slot->suspended_step = slot->clock->fixed_step_count;
        if (kind == WakeKind::Time) slot->wake_at = slot->clock->time + seconds;
        if (kind == WakeKind::UnscaledTime) slot->wake_at = slot->clock->unscaled_time + seconds;
    }
}

}  // namespace hh
