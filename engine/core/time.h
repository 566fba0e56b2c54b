#pragma once

namespace hh {

// Game time runs at the time scale; unscaled time is wall time as the frames report it.
struct Time {
    static constexpr double kFixedDelta = 0.02;

    double time = 0;           // game seconds since the engine started
    double unscaled_time = 0;  // real seconds since the engine started
    double frame_delta = 0;    // game seconds of this frame
    double unscaled_delta = 0;
    double time_scale = 1;
    long long frame_count = 0;
    long long fixed_step_count = 0;
    bool in_fixed_step = false;

    // What behaviours read as "delta time": the physics step inside FixedUpdate.
    float delta_time() const {
        return static_cast<float>(in_fixed_step ? kFixedDelta : frame_delta);
    }
    float fixed_delta_time() const { return static_cast<float>(kFixedDelta); }
};

}  // namespace hh
