/*
 * Holds named calls in a deque and runs them against the game clock. Cancelling only marks an
 * entry, since run_due keeps pointers into the deque while operations run, and those operations
 * may schedule or cancel more calls. Marked entries are erased once a batch has finished.
 */
#include "engine/core/delayed_calls.h"

#include <algorithm>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

namespace hh {

namespace {
// Absorbs rounding in the summed clock: a call due at 1.0 runs when the clock reads 0.9999999999.
constexpr double kTimeEpsilon = 1e-9;
}

DelayedCalls::DelayedCalls(const Time& clock, Log& log) : clock_(clock), log_(log) {}

void DelayedCalls::schedule(Behaviour& owner, const std::string& name, double delay,
                            double interval) {
    if (owner.destroyed_) return;
    if (!owner.has_call(name)) {
        log_.error("Delayed call " + name + " is not registered in " + owner.type_name() +
                   " on object " + owner.object().name);
        return;
    }
    calls_.push_back({&owner, name, clock_.time + std::max(delay, 0.0), interval, next_seq_++});
}

void DelayedCalls::cancel(const Behaviour& owner, const std::string* name) {
    for (auto& c : calls_)
        if (c.owner == &owner && (!name || c.name == *name)) c.cancelled = true;
}

bool DelayedCalls::pending(const Behaviour& owner, const std::string& name) const {
    for (const auto& c : calls_)
        if (c.owner == &owner && c.name == name && !c.cancelled) return true;
    return false;
}

// Calls scheduled by a running operation wait for the next run_due, even with no delay, because
// the batch is gathered first.
void DelayedCalls::run_due() {
    std::vector<Call*> due;
    for (auto& c : calls_)
        if (!c.cancelled && c.due <= clock_.time + kTimeEpsilon) due.push_back(&c);
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [](const Call* a, const Call* b) {
        return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    });
    for (Call* c : due) {
        // An earlier call in this batch may have cancelled this one or destroyed its owner.
        if (c->cancelled || c->owner->destroyed_) continue;
        // A single call is marked before it runs, so its operation sees it as no longer pending
        // and can schedule itself again. A repeating one moves on from its old due time, not from
        // the clock: due at 1.0 with interval 0.1 and run at 1.25, it is next due at 1.1 and so
        // runs again on the next pass. It catches up one run per pass.
        if (c->interval < 0)
            c->cancelled = true;
        else
            c->due += std::max(c->interval, Time::kFixedDelta * 0.5);
        c->owner->call(c->name);
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

void DelayedCalls::drop_destroyed() {
    std::erase_if(calls_, [](const Call& c) { return c.owner->destroyed_; });
}

}  // namespace hh
