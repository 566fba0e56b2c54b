#pragma once

#include "engine/core/behaviour.h"

namespace hh {

// Another consumable placed in the world (adrenaline found in the house): hidden at start
// once taken. How it is collected is wired in the scene.
class Consumables_for_searches : public Behaviour {
    HH_BEHAVIOUR(Consumables_for_searches)
  public:
    void Start() override;
};

}  // namespace hh
