#pragma once

// Timed routines: C++20 coroutines that wait game seconds, a frame or a physics step between
// their steps. A routine is lazy: it does nothing until a behaviour starts it by name; the engine
// then resumes it when its wait is over. A routine may co_await another routine, which then
// runs in its place until it finishes. Passing control between an awaiting routine and the one
// it awaits goes back through the scheduler each time (see RoutineSlot::transfer) instead of
// one coroutine resuming the other directly, so no build needs tail calls for it.

#include <exception>
#include <utility>

#include "engine/core/coroutine.h"

namespace hh {

enum class WakeKind { Time, UnscaledTime, Frame, PhysicsStep };

// The scheduler's bookkeeping for one started routine (defined below).
struct RoutineSlot;

class Routine {
  public:
    struct promise_type {
        RoutineSlot* slot = nullptr;
        coroutine_handle<> continuation;  // the routine awaiting this one, if any

        Routine get_return_object() {
            return Routine{coroutine_handle<promise_type>::from_promise(*this)};
        }
        suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle handle() const { return handle_; }

    // Awaiting a routine runs it to its end as a part of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    bool await_suspend(coroutine_handle<P> parent) noexcept;
    void await_resume() noexcept {}

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Time;

struct RoutineSlot {
    const Time* clock = nullptr;
    WakeKind wake = WakeKind::Frame;
    double wake_at = 0;
    long long suspended_frame = 0;  // frame and physics step of the last suspension, so a
    long long suspended_step = 0;   // wait always lasts at least one frame or one step
    coroutine_handle<> leaf;        // the innermost routine, the one to resume
    bool transfer = false;          // the leaf changed without waiting: resume the new one now
    bool finished = false;
};

// Set the slot's wake condition from inside an awaiting routine.
struct RoutineWait {
    WakeKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coroutine_handle<Routine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};

template <class P>
bool Routine::await_suspend(coroutine_handle<P> parent) noexcept {
    auto& child = handle_.promise();
    child.slot = parent.promise().slot;
    child.continuation = parent;
    if (child.slot) {
        child.slot->leaf = handle_;
        child.slot->transfer = true;
        return true;
    }
    // Outside the scheduler nothing would resume either routine later: run the child here, and
    // go on at once when it has finished.
    handle_.resume();
    return !handle_.done();
}

}  // namespace hh
