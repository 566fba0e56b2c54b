#pragma once

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"

namespace hh {

class LineRenderer;

// A visible beam along the object's forward that stretches, every physics step, to whatever
// its ray hits. The line is in its object's own coordinates: aim_ray_dist_factor turns the hit
// distance into them (the beam object's scale along its forward is its inverse). With nothing
// in reach the beam keeps its last length.
class Lazer : public Behaviour {
    HH_BEHAVIOUR(Lazer)
  public:
    LayerMask layer_mask = layers::mask(layers::kDefault);
    LineRenderer* lazer = nullptr;
    int aim_ray_dist_factor = 4;
    int lazer_dist = 100;
    std::optional<RaycastHit> hit;

    void describe(FieldList& f) override;
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace hh
