#pragma once

#include "engine/core/behaviour.h"
#include "game/core/text_ids.h"
#include "game/interaction/Interactive.h"

namespace hh {

class Fireplace_puzzle;
class PLAYER;

// Where the player uses the water bottle on the fire.
class Fireplace_puzzle_interaction_point : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Fireplace_puzzle_interaction_point)
  public:
    static constexpr int kNeedWaterText = text_ids::kNeedWater;
    static constexpr float kTextTime = 3;

    PLAYER* _PLAYER = nullptr;
    Fireplace_puzzle* _Fireplace_puzzle = nullptr;

    void Start() override;
    void Button_function() override;

  private:
    void Used_up();
};

}  // namespace hh
