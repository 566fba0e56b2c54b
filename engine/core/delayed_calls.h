#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace hh {

class Behaviour;
class Log;
struct Time;

// Operations scheduled by name to run after a delay in game time, once or repeating. A call
// outlives its behaviour's deactivation; it ends when the behaviour is destroyed or the call
// is cancelled.
class DelayedCalls {
  public:
    DelayedCalls(const Time& clock, Log& log);

    // INTERVAL < 0 runs the call once.
    void schedule(Behaviour& owner, const std::string& name, double delay, double interval);
    // Cancels OWNER's calls named NAME, or all of them when NAME is null.
    void cancel(const Behaviour& owner, const std::string* name);
    bool pending(const Behaviour& owner, const std::string& name) const;

    // Runs the calls that are due, earliest first, in the order they were scheduled.
    void run_due();
    // Forgets the calls of destroyed behaviours.
    void drop_destroyed();
    void clear() { calls_.clear(); }

  private:
    struct Call {
        Behaviour* owner;
        std::string name;
        double due;
        double interval;  // < 0: once
        std::uint64_t seq;
        bool cancelled = false;
    };

    const Time& clock_;
    Log& log_;
    std::deque<Call> calls_;  // stable references while calls run
    std::uint64_t next_seq_ = 1;
};

}  // namespace hh
