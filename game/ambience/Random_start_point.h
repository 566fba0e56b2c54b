#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace hh {

// An object that starts at one of several places, drawn when the scene starts.
class Random_start_point : public Behaviour {
    HH_BEHAVIOUR(Random_start_point)
  public:
    std::vector<Vec3> points_AR;  // world positions

    void Start() override;
};

}  // namespace hh
