#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class Light;

// A lamp whose intensity wanders between two values along smooth noise.
class Twitching_light : public Behaviour {
    HH_BEHAVIOUR(Twitching_light)
  public:
    static constexpr float kNoiseRow = 10;

    float min_intensity = 2;
    float max_intensity = 4;
    float noise_speed = 0.3f;  // smaller is faster
    Light* this_light = nullptr;

    void describe(FieldList& f) override;
    void Start() override;
    void Update() override;

    // The intensity at game time T.
    float Intensity_at(double t) const;
};

}  // namespace hh
