/*
 * Keeps a behaviour's callbacks in step with two things that change separately: its own enabled
 * flag and whether its object is active in the hierarchy. wake_and_enable, go_dark and set_enabled
 * share the awoken_ and enable_called_ flags, so each OnDisable answers an earlier OnEnable.
 * Routines, delayed calls and services are passed on to the engine; only the table of named
 * operations is kept here.
 */
#include "engine/core/behaviour.h"

#include "engine/core/engine.h"

namespace hh {

Behaviour::~Behaviour() = default;

// Flags are set before the callbacks, so a nested call from Awake or OnEnable can't run either
// twice. The second test repeats destroyed_ and the active state because Awake may have destroyed,
// disabled or deactivated its own object.
void Behaviour::wake_and_enable() {
    if (destroyed_ || in_build_) return;
    if (!awoken_) {
        awoken_ = true;
        engine().behaviour_awoke(*this);
        Awake();
    }
    if (enabled_ && !enable_called_ && !destroyed_ && object().active_in_hierarchy()) {
        enable_called_ = true;
        OnEnable();
    }
}

// Routines stop even if the behaviour was disabled and OnDisable is skipped. Delayed calls are
// left alone.
void Behaviour::go_dark() {
    if (enable_called_) {
        enable_called_ = false;
        OnDisable();
    }
    engine().stop_routines(*this, nullptr);
}

void Behaviour::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object only the flag changes; wake_and_enable reads it when it next runs.
    if (!object().active_in_hierarchy()) return;
    if (on) {
        wake_and_enable();
    } else if (enable_called_) {
        enable_called_ = false;
        OnDisable();
    }
}

bool Behaviour::is_active_and_enabled() const {
    return enabled_ && !destroyed_ && object().active_in_hierarchy();
}

void Behaviour::start_routine(const std::string& name, Routine routine) {
    engine().start_routine(*this, name, std::move(routine));
}
void Behaviour::stop_routine(const std::string& name) {
    engine().stop_routines(*this, &name);
}
void Behaviour::stop_all_routines() {
    engine().stop_routines(*this, nullptr);
}
bool Behaviour::is_routine_running(const std::string& name) const {
    return engine().routine_running(*this, name);
}

void Behaviour::register_call(const std::string& name, std::function<void()> fn) {
    calls_[name] = std::move(fn);
}
void Behaviour::invoke(const std::string& name, double seconds) {
    engine().schedule_call(*this, name, seconds, -1);
}
void Behaviour::invoke_repeating(const std::string& name, double delay, double interval) {
    // A negative interval would mean "once" to the scheduler, so it becomes 0, which still
    // repeats.
    engine().schedule_call(*this, name, delay, interval < 0 ? 0 : interval);
}
void Behaviour::cancel_invoke(const std::string& name) {
    engine().cancel_calls(*this, &name);
}
void Behaviour::cancel_all_invokes() {
    engine().cancel_calls(*this, nullptr);
}
bool Behaviour::is_invoking(const std::string& name) const {
    return engine().call_pending(*this, name);
}

bool Behaviour::call(const std::string& name) {
    auto it = calls_.find(name);
    if (it == calls_.end()) return false;
    it->second();
    return true;
}

const Time& Behaviour::time() const {
    return engine().time();
}
float Behaviour::delta_time() const {
    return engine().time().delta_time();
}
Input& Behaviour::input() const {
    return engine().input();
}
SaveStore& Behaviour::store() const {
    return engine().store();
}
Log& Behaviour::log() const {
    return engine().log();
}
Random& Behaviour::random() const {
    return engine().random();
}
Device& Behaviour::device() const {
    return engine().device();
}
Physics& Behaviour::physics() const {
    return engine().physics();
}

}  // namespace hh
