#pragma once

// The frame. One thread; the application calls Engine::tick(real_seconds) once a frame:
//
//  1. Clock: the frame counts as at most 0.25 s (a 2 s stall is 0.25 s of game time); game time
//     advances by that times the time scale, unscaled time by that alone.
//  2. Input and the interface's pointer events.
//  3. Physics steps, one for every 0.02 s of game time accumulated (none at time scale 0),
//     each: Start of the behaviours waiting for it (those created in the previous step too),
//     FixedUpdate, the physics world's step, trigger and collision callbacks of that step,
//     routines waiting for a physics step.
//  4. Start of the behaviours still waiting, Update, routines whose wait is over, delayed
//     calls that are due.
//  5. Engine systems, each phase over all its systems in creation order: navigation agents
//     (so a destination set in Update is followed this frame), animators, rig posers.
//  6. LateUpdate.
//  7. Audio follows the camera and the mixer advances.
//  8. End of frame: objects destroyed this frame are removed; a requested scene load happens.
//
// Rendering, in the application, comes after the tick.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/ads/ads_config.h"
#include "engine/core/behaviour.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/routine.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/system_registry.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/math/math.h"
#include "engine/random/random.h"

namespace hh {

// The subsystems are only named here: a file that uses one includes its own header, so a change
// to a subsystem rebuilds the files that use it, not every file that sees the engine.
class AdsService;
class Audio;
class Device;
class Input;
class Navigation;
class Physics;
class SaveStore;
class Ui;

struct EngineConfig {
    std::string store_path;  // empty: a store in memory only
    std::string log_file;    // empty: no log file
    std::uint64_t seed = 1;
    bool dev_mode = false;
    bool log_to_stderr = true;
    Vec2 screen_size{1280, 720};
    AdsConfig ads;
};

// The one loop everything runs on; each tick is one frame in the order above.
class Engine {
  public:
    using SceneBuilder = std::function<void(Scene&)>;
    using StepHook = std::function<void(double step)>;

    explicit Engine(const EngineConfig& config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void tick(double real_seconds);
    // Runs N frames of exactly 1/60 s.
    void run_frames(int n, double frame_seconds = 1.0 / 60.0);

    // Scenes by build index. A load happens at the end of the current frame.
    void register_scene(int build_index, const std::string& name, SceneBuilder builder);
    bool has_scene(int build_index) const { return builders_.count(build_index) > 0; }
    void load_scene(int build_index);
    // Loads at once (start-up and tests); an unknown index loads the start menu instead.
    void load_scene_now(int build_index);
    Scene& scene() { return *scene_; }
    int active_scene_index() const { return scene_ ? scene_->build_index() : -1; }
    std::optional<int> pending_scene_load() const { return pending_load_; }
    int scene_loads() const { return scene_loads_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void set_time_scale(double s) { time_.time_scale = s < 0 ? 0 : s; }
    double time_scale() const { return time_.time_scale; }

    Log& log() { return log_; }
    SaveStore& store() { return *store_; }
    Device& device() { return *device_; }
    Random& random() { return random_; }
    Input& input() { return *input_; }
    Ui& ui() { return *ui_; }
    Audio& audio() { return *audio_; }
    Navigation& navigation() { return *navigation_; }
    Physics& physics() { return *physics_; }
    AdsService& ads() { return *ads_; }
    bool dev_mode() const { return dev_mode_; }

    // State shared by a class across every scene for the life of the engine (the text table,
    // the capture's strike counter).
    template <class T>
    T& class_wide() {
        auto& slot = class_wide_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *std::static_pointer_cast<T>(slot);
    }

    // Hooks that run inside each physics step, after FixedUpdate (the physics world's step).
    void add_physics_step_hook(StepHook hook) { physics_hooks_.push_back(std::move(hook)); }

    // Bookkeeping used by behaviours and scenes.
    void register_behaviour(Behaviour& b);
    void behaviour_awoke(Behaviour& b) { pending_start_.push_back(&b); }
    void start_routine(Behaviour& owner, const std::string& name, Routine routine) {
        routines_.start(owner, name, std::move(routine));
    }
    void stop_routines(const Behaviour& owner, const std::string* name) {
        routines_.stop(owner, name);
    }
    bool routine_running(const Behaviour& owner, const std::string& name) const {
        return routines_.running(owner, name);
    }
    void schedule_call(Behaviour& owner, const std::string& name, double delay, double interval) {
        calls_.schedule(owner, name, delay, interval);
    }
    void cancel_calls(const Behaviour& owner, const std::string* name) {
        calls_.cancel(owner, name);
    }
    bool call_pending(const Behaviour& owner, const std::string& name) const {
        return calls_.pending(owner, name);
    }
    void forget(Behaviour& b);  // it is being destroyed
    void purge_destroyed_behaviours();
    // Application quit: the scene's last calls, then the store is flushed.
    void shutdown();
    // The application went to the background or came back.
    void application_paused(bool paused);

    size_t routine_count() const { return routines_.count(); }
    size_t behaviour_count() const { return behaviours_.size(); }
    size_t system_count() const { return systems_.count(); }

  private:
    void advance_clock(double real_seconds);
    void run_starts();
    void run_physics_steps();
    void physics_step();
    void run_frame_updates();
    void end_of_frame();
    void unload_scene();

    Log log_;
    std::unique_ptr<SaveStore> store_;
    std::unique_ptr<Device> device_;
    Random random_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Ui> ui_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Navigation> navigation_;
    std::unique_ptr<Physics> physics_;  // outlives the scene, whose bodies leave it
    std::unique_ptr<AdsService> ads_;   // outlives the scene, whose overlay reports to it
    Time time_;
    bool dev_mode_;
    double physics_accumulator_ = 0;

    std::map<int, std::pair<std::string, SceneBuilder>> builders_;
    std::unique_ptr<Scene> scene_;
    std::optional<int> pending_load_;
    int scene_loads_ = 0;

    std::vector<Behaviour*> behaviours_;  // creation order
    bool behaviours_dirty_ = false;       // some were destroyed
    std::vector<Behaviour*> pending_start_;
    RoutineScheduler routines_{time_, log_};
    DelayedCalls calls_{time_, log_};
    SystemRegistry systems_;
    std::vector<StepHook> physics_hooks_;
    std::map<std::type_index, std::shared_ptr<void>> class_wide_;
};

}  // namespace hh
