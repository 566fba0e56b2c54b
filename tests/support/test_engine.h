#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace hh::testing {

inline EngineConfig quiet_config(std::uint64_t seed = 1) {
    EngineConfig c;
    c.log_to_stderr = false;
    c.seed = seed;
    return c;
}

// An engine with an in-memory store whose scene 0 is built by BUILD.
inline std::unique_ptr<Engine> engine_with_scene(std::function<void(Scene&)> build) {
    auto e = std::make_unique<Engine>(quiet_config());
    e->register_scene(0, "test", std::move(build));
    e->load_scene_now(0);
    return e;
}

constexpr double kFrame = 1.0 / 60.0;

// Steps whole frames until SECONDS of game time have passed at the current time scale.
inline void run_seconds(Engine& e, double seconds) {
    e.run_frames(static_cast<int>(seconds / kFrame + 0.5));
}

// Steps frames until PRED holds or SECONDS of game time have passed; whether it held.
template <class Pred>
bool run_until(Engine& e, Pred pred, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
        if (pred()) return true;
        e.tick(kFrame);
    }
    return pred();
}

}  // namespace hh::testing
