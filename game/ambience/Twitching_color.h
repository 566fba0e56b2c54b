#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace hh {

class MeshRenderer;

// A material that sweeps from one colour to the other and back, SPEED seconds each way.
class Twitching_color : public Behaviour {
    HH_BEHAVIOUR(Twitching_color)
  public:
    MeshRenderer* mr = nullptr;
    bool twiching_ON = true;
    float speed = 1;  // seconds of one sweep
    Color color_0{1, 1, 1, 1};
    Color color_1{0, 0, 0, 1};

    void describe(FieldList& f) override;
    void Update() override;

    // The colour at game time T.
    Color Color_at(double t) const;
};

}  // namespace hh
