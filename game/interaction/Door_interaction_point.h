#pragma once

#include "engine/core/behaviour.h"
#include "game/interaction/Interactive.h"

namespace hh {

class Door;

// Where the player reaches a door: a tap tries the door.
class Door_interaction_point : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Door_interaction_point)
  public:
    Door* _Door = nullptr;

    void Button_function() override;
};

}  // namespace hh
