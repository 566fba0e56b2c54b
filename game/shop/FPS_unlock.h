#pragma once

#include "engine/core/behaviour.h"

namespace hh {

// Lifts the frame-rate cap to 300 when the scene starts.
class FPS_unlock : public Behaviour {
    HH_BEHAVIOUR(FPS_unlock)
  public:
    static constexpr int kFrameRate = 300;

    void Start() override;
};

}  // namespace hh
