#include "engine/core/engine.h"

#include <algorithm>

#include "engine/physics/physics.h"

namespace hh {

namespace {
constexpr double kTimeEpsilon = 1e-9;
// A frame longer than this (a stall, a debugger break) counts as this long, so the game
// never jumps ahead by seconds at once.
constexpr double kMaxFrameSeconds = 0.25;
}  // namespace

struct Engine::Slot {
    RoutineSlot state;
    Behaviour* owner = nullptr;
    std::string name;
    Routine root;
    bool running = false;
    bool cancelled = false;
    bool dead() const { return state.finished || cancelled; }
};

Engine::Engine(const EngineConfig& config)
    : device_(log_), random_(config.seed), dev_mode_(config.dev_mode) {
    log_.set_stderr(config.log_to_stderr);
    if (!config.log_file.empty() && !log_.attach_file(config.log_file))
        log_.warning("Не удалось открыть файл журнала: " + config.log_file);
    store_ = std::make_unique<SaveStore>(config.store_path, log_);
    ui_.screen_size = config.screen_size;
    physics_ = std::make_unique<Physics>(log_);
    add_physics_step_hook([this](double step) { physics_->step(step); });
}

Engine::~Engine() {
    unload_scene();
    slots_.clear();
}

void Engine::shutdown() {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->awoken_ && !b->destroyed_ && b->object().active_in_hierarchy())
            b->OnApplicationQuit();
    }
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
    pending_load_ = build_index;
}

void Engine::unload_scene() {
    if (!scene_) return;
    physics_->clear();  // silently: the old scene's pairs report nothing while it goes
    scene_->destroy_everything();
    scene_.reset();
    ui_.reset();
    navigation_.clear();
}

void Engine::load_scene_now(int build_index) {
    pending_load_.reset();
    if (!has_scene(build_index)) {
        log_.error("Сцены с индексом " + std::to_string(build_index) +
                   " нет в сборке; загружаю стартовое меню");
        build_index = 0;
        if (!has_scene(0)) {
            log_.error("Стартовое меню не зарегистрировано; сцена не загружена");
            return;
        }
    }
    unload_scene();
    const auto& [name, builder] = builders_.at(build_index);
    scene_ = std::make_unique<Scene>(*this, build_index, name);
    ++scene_loads_;
    scene_->begin_build();
    builder(*scene_);
    // The walkable mesh is ready before anything in the scene wakes and asks for a path.
    navigation_.build(*scene_);
    scene_->end_build();
}

void Engine::run_frames(int n, double frame_seconds) {
    for (int i = 0; i < n; ++i) tick(frame_seconds);
}

void Engine::tick(double real_seconds) {
    if (!scene_) return;
    const double dt = std::clamp(real_seconds, 0.0, kMaxFrameSeconds);
    const double scaled = dt * time_.time_scale;
    time_.unscaled_delta = dt;
    time_.unscaled_time += dt;
    time_.frame_delta = scaled;
    time_.time += scaled;
    ++time_.frame_count;

    input_.begin_frame();
    ui_.process(*scene_, input_);

    run_starts();
    physics_accumulator_ += scaled;
    while (physics_accumulator_ + kTimeEpsilon >= Time::kFixedDelta) {
        physics_accumulator_ -= Time::kFixedDelta;
        physics_step();
    }

    run_starts();
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ && b->is_active_and_enabled() && !b->object().destroyed()) b->Update();
    }
    resume_routines(WakeKind::Frame);
    run_due_calls();
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ && b->is_active_and_enabled() && !b->object().destroyed()) b->LateUpdate();
    }
    audio_.follow_main_camera(*scene_);
    audio_.advance(dt);
    end_of_frame();
}

void Engine::physics_step() {
    ++time_.fixed_step_count;
    time_.in_fixed_step = true;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ && b->is_active_and_enabled() && !b->object().destroyed()) b->FixedUpdate();
    }
    for (auto& hook : physics_hooks_) hook(Time::kFixedDelta);
    resume_routines(WakeKind::PhysicsStep);
    time_.in_fixed_step = false;
}

void Engine::end_of_frame() {
    scene_->remove_destroyed();
    compact_routines();
    if (pending_load_) load_scene_now(*pending_load_);
}

void Engine::register_behaviour(Behaviour& b) {
    behaviours_.push_back(&b);
}

void Engine::run_starts() {
    if (pending_start_.empty()) return;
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

void Engine::forget(Behaviour& b) {
    b.destroyed_ = true;
    stop_routines(b, nullptr);
    cancel_calls(b, nullptr);
    behaviours_dirty_ = true;
}

void Engine::purge_destroyed_behaviours() {
    if (!behaviours_dirty_) return;
    behaviours_dirty_ = false;
    std::erase_if(behaviours_, [](Behaviour* b) { return b->destroyed_; });
    std::erase_if(pending_start_, [](Behaviour* b) { return b->destroyed_; });
    std::erase_if(calls_, [](const DelayedCall& c) { return c.owner->destroyed_; });
    compact_routines();
}

// ---- timed routines ----

void Engine::start_routine(Behaviour& owner, const std::string& name, Routine routine) {
    if (!routine.valid()) return;
    if (owner.destroyed_ || !owner.object().active_in_hierarchy()) {
        log_.warning("Рутина " + name + " не запущена: объект " + owner.object().name +
                     " неактивен");
        return;
    }
    auto slot = std::make_unique<Slot>();
    slot->state.clock = &time_;
    slot->owner = &owner;
    slot->name = name;
    slot->root = std::move(routine);
    slot->root.handle().promise().slot = &slot->state;
    slot->state.leaf = slot->root.handle();
    Slot& ref = *slot;
    slots_.push_back(std::move(slot));
    resume(ref);
}

void Engine::resume(Slot& slot) {
    slot.running = true;
    slot.state.leaf.resume();
    slot.running = false;
    if (slot.dead()) {
        slot.root = Routine{};
        slots_dirty_ = true;
    }
}

void Engine::stop_routines(const Behaviour& owner, const std::string* name) {
    for (auto& s : slots_) {
        if (s->owner != &owner || s->dead() || (name && s->name != *name)) continue;
        s->cancelled = true;
        slots_dirty_ = true;
        // A routine that stops itself is destroyed once it has suspended.
        if (!s->running) s->root = Routine{};
    }
}

bool Engine::routine_running(const Behaviour& owner, const std::string& name) const {
    for (const auto& s : slots_)
        if (s->owner == &owner && s->name == name && !s->dead()) return true;
    return false;
}

size_t Engine::routine_count() const {
    size_t n = 0;
    for (const auto& s : slots_)
        if (!s->dead()) ++n;
    return n;
}

void Engine::resume_routines(WakeKind kind) {
    const size_t n = slots_.size();  // routines started now wait for the next turn
    for (size_t i = 0; i < n; ++i) {
        Slot& s = *slots_[i];
        if (s.dead() || s.running) continue;
        const RoutineSlot& st = s.state;
        bool due = false;
        if (kind == WakeKind::PhysicsStep) {
            due = st.wake == WakeKind::PhysicsStep && time_.fixed_step_count > st.suspended_step;
        } else if (time_.frame_count > st.suspended_frame) {
            if (st.wake == WakeKind::Frame) due = true;
            if (st.wake == WakeKind::Time) due = time_.time + kTimeEpsilon >= st.wake_at;
            if (st.wake == WakeKind::UnscaledTime)
                due = time_.unscaled_time + kTimeEpsilon >= st.wake_at;
        }
        if (due) resume(s);
    }
}

void Engine::compact_routines() {
    if (!slots_dirty_) return;
    // Only between routine turns: never while one of them is on the stack.
    for (const auto& s : slots_)
        if (s->running) return;
    slots_dirty_ = false;
    std::erase_if(slots_, [](const std::unique_ptr<Slot>& s) { return s->dead(); });
}

// ---- delayed calls ----

void Engine::schedule_call(Behaviour& owner, const std::string& name, double delay,
                           double interval) {
    if (owner.destroyed_) return;
    if (!owner.has_call(name)) {
        log_.error("Отложенный вызов " + name + " не зарегистрирован в " + owner.type_name() +
                   " на объекте " + owner.object().name);
        return;
    }
    calls_.push_back({&owner, name, time_.time + std::max(delay, 0.0), interval, next_seq_++});
}

void Engine::cancel_calls(const Behaviour& owner, const std::string* name) {
    for (auto& c : calls_)
        if (c.owner == &owner && (!name || c.name == *name)) c.cancelled = true;
}

bool Engine::call_pending(const Behaviour& owner, const std::string& name) const {
    for (const auto& c : calls_)
        if (c.owner == &owner && c.name == name && !c.cancelled) return true;
    return false;
}

void Engine::run_due_calls() {
    std::vector<DelayedCall*> due;
    for (auto& c : calls_)
        if (!c.cancelled && c.due <= time_.time + kTimeEpsilon) due.push_back(&c);
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [](const DelayedCall* a, const DelayedCall* b) {
        return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    });
    for (DelayedCall* c : due) {
        if (c->cancelled || c->owner->destroyed_) continue;
        if (c->interval < 0)
            c->cancelled = true;
        else
            c->due += std::max(c->interval, Time::kFixedDelta * 0.5);
        c->owner->call(c->name);
    }
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

}  // namespace hh
