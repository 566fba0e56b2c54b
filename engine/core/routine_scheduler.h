#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace hh {

class Behaviour;
class Log;
struct Time;

// Runs the timed routines of every behaviour. A routine belongs to the behaviour that started
// it, whichever class's code it runs; it ends when that owner's object is deactivated or
// destroyed, or when it is stopped by name.
class RoutineScheduler {
  public:
    RoutineScheduler(const Time& clock, Log& log);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs ROUTINE at once up to its first wait; refused while OWNER's object is inactive.
    void start(Behaviour& owner, const std::string& name, Routine routine);
    // Stops OWNER's routines called NAME, or all of them when NAME is null.
    void stop(const Behaviour& owner, const std::string* name);
    bool running(const Behaviour& owner, const std::string& name) const;
    size_t count() const;

    // Resumes the routines whose wait of this kind is over: KIND is PhysicsStep inside a
    // physics step, Frame once a frame (for frame, game-time and unscaled-time waits).
    void resume_due(WakeKind kind);
    // Frees the routines that ended; does nothing while one of them is on the stack.
    void compact();
    void clear();

  private:
    struct Slot;
    bool wait_is_over(const Slot& slot, WakeKind kind) const;
    void resume(Slot& slot);

    const Time& clock_;
    Log& log_;
    std::vector<std::unique_ptr<Slot>> slots_;
    bool dirty_ = false;  // some slots ended
};

}  // namespace hh
