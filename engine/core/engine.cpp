#include "engine/core/engine.h"

#include <algorithm>

#include "engine/ads/simulated_ads.h"
#include "engine/audio/audio.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"

namespace hh {

namespace {
constexpr double kTimeEpsilon = 1e-9;
// A frame longer than this (a stall, a debugger break) counts as this long, so the game
// never jumps ahead by seconds at once.
constexpr double kMaxFrameSeconds = 0.25;

// Tested just before each callback, so a behaviour disabled or destroyed by an earlier one in the
// same loop is passed over.
bool runs_this_frame(const Behaviour& b) {
    return b.started() && b.is_active_and_enabled() && !b.object().destroyed();
}
}  // namespace

Engine::Engine(const EngineConfig& config)
    : device_(std::make_unique<Device>(log_)),
      random_(config.seed),
      input_(std::make_unique<Input>()),
      ui_(std::make_unique<Ui>()),
      audio_(std::make_unique<Audio>()),
      navigation_(std::make_unique<Navigation>(log_)),
      dev_mode_(config.dev_mode) {
    log_.set_stderr(config.log_to_stderr);
    if (!config.log_file.empty() && !log_.attach_file(config.log_file))
        log_.warning("Could not open the log file: " + config.log_file);
    store_ = std::make_unique<SaveStore>(config.store_path, log_);
    ui_->screen_size = config.screen_size;
    physics_ = std::make_unique<Physics>(log_);
    ads_ = std::make_unique<SimulatedAds>(*this, config.ads);
    add_physics_step_hook([this](double step) { physics_->step(step); });
}

Engine::~Engine() {
    unload_scene();
    routines_.clear();
}

void Engine::shutdown() {
    // Looped by index because a handler may add behaviours, and growing the vector would
    // invalidate iterators. Disabled behaviours are told too, as long as they have woken and their
    // object is active.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->awoken_ && !b->destroyed_ && b->object().active_in_hierarchy())
            b->OnApplicationQuit();
    }
    // Saving comes after the unload, so values stored while the scene is torn down are kept as
    // well.
    unload_scene();
    store_->Save();
}

void Engine::application_paused(bool paused) {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->awoken_ && !b->destroyed_ && b->object().active_in_hierarchy())
            b->OnApplicationPause(paused);
    }
}

void Engine::register_scene(int build_index, const std::string& name, SceneBuilder builder) {
    builders_[build_index] = {name, std::move(builder)};
}

void Engine::load_scene(int build_index) {
    // Only noted here; end_of_frame does the load, so the code that asks for it finishes its frame
    // in the old scene. A second request in the same frame replaces the first.
    pending_load_ = build_index;
}

void Engine::unload_scene() {
    if (!scene_) return;
    physics_->clear();  // silently: the old scene's pairs report nothing while it goes
    physics_->watch(nullptr);
    scene_->destroy_everything();
    scene_.reset();
    ui_->reset();
    navigation_->clear();
    systems_.clear();
}

void Engine::load_scene_now(int build_index) {
    pending_load_.reset();
    if (!has_scene(build_index)) {
        log_.error("No scene with build index " + std::to_string(build_index) +
                   "; loading the start menu");
        build_index = 0;
        if (!has_scene(0)) {
            log_.error("The start menu is not registered; no scene loaded");
            return;
        }
    }
    unload_scene();
    const auto& [name, builder] = builders_.at(build_index);
    scene_ = std::make_unique<Scene>(*this, build_index, name);
    physics_->watch(scene_.get());
    ++scene_loads_;
    scene_->begin_build();
    builder(*scene_);
    // The walkable mesh is ready before anything in the scene wakes and asks for a path.
    navigation_->build(*scene_);
    scene_->end_build();
}

void Engine::run_frames(int n, double frame_seconds) {
    for (int i = 0; i < n; ++i) tick(frame_seconds);
}

void Engine::tick(double real_seconds) {
    if (!scene_) return;
    advance_clock(real_seconds);
    input_->begin_frame();
    ui_->process(*scene_, *input_);
    run_physics_steps();
    run_frame_updates();
    audio_->follow_main_camera(*scene_);
    audio_->advance(time_.unscaled_delta);
    device_->reap_finished_openers();
    end_of_frame();
}

void Engine::advance_clock(double real_seconds) {
    // A 2 s stall at time_scale 0.5 gives 0.25 s unscaled and 0.125 s of game time. A negative
    // duration counts as 0.
    const double dt = std::clamp(real_seconds, 0.0, kMaxFrameSeconds);
    const double scaled = dt * time_.time_scale;
    time_.unscaled_delta = dt;
    time_.unscaled_time += dt;
    time_.frame_delta = scaled;
    time_.time += scaled;
    ++time_.frame_count;
}

void Engine::run_physics_steps() {
    // Time short of a whole step carries over: a frame worth 2.5 steps runs two and leaves half a
    // step for the next. At time_scale 0 nothing is added, so physics stands still.
    physics_accumulator_ += time_.frame_delta;
    while (physics_accumulator_ + kTimeEpsilon >= Time::kFixedDelta) {
        physics_accumulator_ -= Time::kFixedDelta;
        // Objects made in the previous step (or before the first) start before this one.
        run_starts();
        physics_step();
    }
}

void Engine::physics_step() {
    ++time_.fixed_step_count;
    time_.in_fixed_step = true;
    // FixedUpdate runs before the world moves, so what it sets takes part in this same step;
    // routines waiting on the step resume after it and see the result.
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (runs_this_frame(*behaviours_[i])) behaviours_[i]->FixedUpdate();
    // The physics world's step, with its trigger and collision callbacks, comes first.
    for (auto& hook : physics_hooks_) hook(Time::kFixedDelta);
    routines_.resume_due(WakeKind::PhysicsStep);
    time_.in_fixed_step = false;
}

void Engine::run_frame_updates() {
    // Needed again after the physics steps, for objects made in the last one and for frames that
    // had no step. Something made during Update hasn't started, so it gets no LateUpdate this
    // frame.
    run_starts();
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (runs_this_frame(*behaviours_[i])) behaviours_[i]->Update();
    routines_.resume_due(WakeKind::Frame);
    calls_.run_due();
    systems_.advance_all(static_cast<float>(time_.frame_delta));
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (runs_this_frame(*behaviours_[i])) behaviours_[i]->LateUpdate();
}

void Engine::end_of_frame() {
    // Removal waits until the frame's loops are over, and the scene change comes last because it
    // replaces scene_.
    scene_->remove_destroyed();
    routines_.compact();
    if (pending_load_) load_scene_now(*pending_load_);
}

void Engine::register_behaviour(Behaviour& b) {
    behaviours_.push_back(&b);
    if (auto* system = dynamic_cast<EngineSystem*>(&b)) systems_.add(*system);
}

void Engine::run_starts() {
    if (pending_start_.empty()) return;
    // The list is moved out because a Start may add to it; those additions wait for the next
    // run_starts. Behaviours not yet active go back in front to keep their order: with A, B, C
    // pending, B disabled and D added by A's Start, the list ends as B, D.
    auto pending = std::move(pending_start_);
    pending_start_.clear();
    std::vector<Behaviour*> later;
    for (auto* b : pending) {
        if (b->destroyed_ || b->started_) continue;
        if (!b->is_active_and_enabled() || b->object().destroyed()) {
            later.push_back(b);
            continue;
        }
        b->started_ = true;
        b->Start();
    }
    pending_start_.insert(pending_start_.begin(), later.begin(), later.end());
}

// Must run while the object is still whole: inside the base destructor the cast to EngineSystem
// would no longer succeed. The pointer stays in behaviours_, since a loop over it may be running.
void Engine::forget(Behaviour& b) {
    b.destroyed_ = true;
    stop_routines(b, nullptr);
    cancel_calls(b, nullptr);
    if (auto* system = dynamic_cast<EngineSystem*>(&b)) systems_.remove(*system);
    behaviours_dirty_ = true;
}

// Reads destroyed_ through each pointer, so it has to run before the behaviours' memory is
// released.
void Engine::purge_destroyed_behaviours() {
    if (!behaviours_dirty_) return;
    behaviours_dirty_ = false;
    std::erase_if(behaviours_, [](Behaviour* b) { return b->destroyed_; });
    std::erase_if(pending_start_, [](Behaviour* b) { return b->destroyed_; });
    calls_.drop_destroyed();
    routines_.compact();
}

}  // namespace hh
