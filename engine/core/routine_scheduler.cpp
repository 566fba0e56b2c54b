#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

namespace hh {

// The routine's promise holds a pointer to state, so a Slot must stay at one address; that is why
// the vector stores unique_ptrs rather than Slots.
struct RoutineScheduler::Slot {
    RoutineSlot state;
    Behaviour* owner = nullptr;
    std::string name;
    Routine root;
    bool running = false;
    bool cancelled = false;
    bool dead() const { return state.finished || cancelled; }
};

RoutineScheduler::RoutineScheduler(const Time& clock, Log& log) : clock_(clock), log_(log) {}

RoutineScheduler::~RoutineScheduler() = default;

void RoutineScheduler::clear() {
    slots_.clear();
    dirty_ = false;
}

void RoutineScheduler::start(Behaviour& owner, const std::string& name, Routine routine) {
    if (!routine.valid()) return;
    if (owner.destroyed_ || !owner.object().active_in_hierarchy()) {
        log_.warning("Routine " + name + " not started: object " + owner.object().name +
                     " is inactive");
        return;
    }
    auto slot = std::make_unique<Slot>();
    slot->state.clock = &clock_;
    slot->owner = &owner;
    slot->name = name;
    slot->root = std::move(routine);
    slot->root.handle().promise().slot = &slot->state;
    slot->state.leaf = slot->root.handle();
    // Moving the unique_ptr leaves the Slot where it is, so this reference still holds if the
    // routine starts others and slots_ reallocates.
    Slot& ref = *slot;
    slots_.push_back(std::move(slot));
    resume(ref);
}

void RoutineScheduler::resume(Slot& slot) {
    slot.running = true;
    // Runs until the routine waits or ends, resuming in turn each routine control passes to.
    do {
        slot.state.transfer = false;
        slot.state.leaf.resume();
    } while (slot.state.transfer);
    slot.running = false;
    if (slot.dead()) {
        slot.root = Routine{};
        dirty_ = true;
    }
}

void RoutineScheduler::stop(const Behaviour& owner, const std::string* name) {
    for (auto& s : slots_) {
        if (s->owner != &owner || s->dead() || (name && s->name != *name)) continue;
        s->cancelled = true;
        dirty_ = true;
        // A routine that stops itself is destroyed once it has suspended.
        if (!s->running) s->root = Routine{};
    }
}

bool RoutineScheduler::running(const Behaviour& owner, const std::string& name) const {
    for (const auto& s : slots_)
        if (s->owner == &owner && s->name == name && !s->dead()) return true;
    return false;
}

size_t RoutineScheduler::count() const {
    return static_cast<size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return !s->dead(); }));
}

bool RoutineScheduler::wait_is_over(const Slot& slot, WakeKind kind) const {
    // Clock sums can land just short of the target: adding 0.1 ten times gives 0.9999999999999999,
    // which must still end a wait until 1.0.
    constexpr double kTimeEpsilon = 1e-9;
    const RoutineSlot& st = slot.state;
    // A routine suspended in step 5 needs a count of at least 6, so it cannot run twice in one
    // step.
    if (kind == WakeKind::PhysicsStep)
        return st.wake == WakeKind::PhysicsStep && clock_.fixed_step_count > st.suspended_step;
    // Every other wait lasts at least until the next frame.
    if (clock_.frame_count <= st.suspended_frame) return false;
    switch (st.wake) {
        case WakeKind::Frame:
            return true;
        case WakeKind::Time:
            return clock_.time + kTimeEpsilon >= st.wake_at;
        case WakeKind::UnscaledTime:
            return clock_.unscaled_time + kTimeEpsilon >= st.wake_at;
        case WakeKind::PhysicsStep:
            return false;
    }
    return false;
}

void RoutineScheduler::resume_due(WakeKind kind) {
    const size_t n = slots_.size();  // routines started now wait for the next turn
    for (size_t i = 0; i < n; ++i) {
        Slot& s = *slots_[i];
        if (s.dead() || s.running) continue;
        // An owner destroyed this frame is still here until the frame ends; its routines
        // are over already.
        if (s.owner->object().destroyed()) continue;
        if (wait_is_over(s, kind)) resume(s);
    }
}

void RoutineScheduler::compact() {
    if (!dirty_) return;
    // Returning from this loop leaves dirty_ set, so a later call does the erasing.
    for (const auto& s : slots_)
        if (s->running) return;
    dirty_ = false;
    std::erase_if(slots_, [](const std::unique_ptr<Slot>& s) { return s->dead(); });
}

}  // namespace hh
