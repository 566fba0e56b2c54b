#pragma once

#include "engine/core/behaviour.h"
#include "game/interaction/Interactive.h"

namespace hh {

class Elevator;

// The call button inside the cabin: one press per scene starts the ride.
class Elevator_button : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Elevator_button)
  public:
    Elevator* _Elevator = nullptr;

    void Button_function() override;
};

}  // namespace hh
