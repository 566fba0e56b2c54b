#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"

namespace hh {

class Log;
class Physics;
class Collider;
struct Collision;
class SaveStore;
class Random;
class Input;
class Device;
struct Time;

// Names a behaviour's class for look-ups by type name and for messages.
#define HH_BEHAVIOUR(Name)                          \
  public:                                           \
    static constexpr const char* kTypeName = #Name; \
    const char* type_name() const override {        \
        return kTypeName;                           \
    }

// A piece of game logic on a scene object. The engine calls its lifecycle: Awake once when its
// object is first active, OnEnable each time it becomes enabled and active, Start once before
// its first physics step or frame update, then FixedUpdate, Update and LateUpdate, and at the
// end OnDisable and OnDestroy.
class Behaviour : public Component {
  public:
    ~Behaviour() override;

    virtual const char* type_name() const = 0;
    // Lists the scalar fields that may be read and written by name.
    virtual void describe(FieldList&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application is about to quit (window closed, a quit signal): last chance to save.
    virtual void OnApplicationQuit() {}
    // The application goes to the background (true) or comes back (false); a phone may end it
    // while it is away without another word.
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Physics callbacks, after each physics step, for both objects of a pair; OTHER is the
    // other side's collider. Exits also come at once when either side is switched off.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    bool is_active_and_enabled() const;

    // Timed routines, owned by this behaviour whichever class's code they run. A routine starts
    // running at once, up to its first wait; it ends with this behaviour's object being
    // deactivated or destroyed. Disabling only the behaviour leaves its routines running.
    void start_routine(const std::string& name, Routine routine);
    void stop_routine(const std::string& name);
    void stop_all_routines();
    bool is_routine_running(const std::string& name) const;

    // Delayed calls by name. An operation must be registered before it is scheduled.
    // A delayed call outlives deactivation; it ends when this behaviour is destroyed or the
    // call is cancelled.
    void register_call(const std::string& name, std::function<void()> call);
    void invoke(const std::string& name, double seconds);
    void invoke_repeating(const std::string& name, double delay, double interval);
    void cancel_invoke(const std::string& name);
    void cancel_all_invokes();
    bool is_invoking(const std::string& name) const;
    // Runs the registered operation NAME now; false when there is none.
    bool call(const std::string& name);
    bool has_call(const std::string& name) const { return calls_.count(name) > 0; }

    // Awaitables for routines.
    static RoutineWait wait(double game_seconds) { return {WakeKind::Time, game_seconds}; }
    static RoutineWait wait_unscaled(double seconds) { return {WakeKind::UnscaledTime, seconds}; }
    static RoutineWait next_frame() { return {WakeKind::Frame, 0}; }
    static RoutineWait next_physics_step() { return {WakeKind::PhysicsStep, 0}; }

    // Services of the engine this behaviour lives in.
    const Time& time() const;
    float delta_time() const;
    Input& input() const;
    SaveStore& store() const;
    Log& log() const;
    Random& random() const;
    Device& device() const;
    Physics& physics() const;

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

  private:
    friend class Engine;
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;
    friend class DelayedCalls;
    void wake_and_enable();
    void go_dark();  // its object was switched off

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_called_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    bool in_build_ = false;  // made during a build that has not ended yet
    std::map<std::string, std::function<void()>> calls_;
};

}  // namespace hh
